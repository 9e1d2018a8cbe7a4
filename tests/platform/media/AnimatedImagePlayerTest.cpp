// A played animation drawn smaller than its frames: each frame is scaled once for the size the
// view draws it at, and every later loop only copies it.
#include "platform/dispatch/ManualClockScope.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/AnimatedImagePlayer.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

std::shared_ptr<AnimatedImage> frames(const QList<QColor>& colours, int side)
{
    auto animation = std::make_shared<AnimatedImage>();
    for (const QColor& colour : colours) {
        QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
        frame.fill(colour);
        animation->frames << Image(frame);
        animation->delays << 100;
    }
    return animation;
}

QColor drawnCentre(ImageView& view)
{
    QImage drawn(view.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    view.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    return drawn.pixelColor(view.width() / 2, view.height() / 2);
}

} // namespace

TEST(AnimatedImagePlayer, EachFrameIsScaledOnceForTheSizeItIsDrawnAt)
{
    ManualClockScope clock;
    QWidget screen;
    auto& view = *new ImageView(&screen);
    view.resize(40, 40);
    screen.show();
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    AnimatedImagePlayer::play(&view, frames(colours, 160));

    for (int loop = 0; loop < 3; ++loop) {
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(drawnCentre(view), colours[frame]) << "loop " << loop << ", frame " << frame;
            clock.clock().advance(0.1);
        }
    }
    EXPECT_EQ(view.scaledCount(), 3) << "three frames, three loops: three scalings";

    // Another size scales each frame once more; a stopped player leaves one frame kept.
    view.resize(20, 20);
    for (int frame = 0; frame < 6; ++frame) {
        drawnCentre(view);
        clock.clock().advance(0.1);
    }
    EXPECT_EQ(view.scaledCount(), 6);
    AnimatedImagePlayer::stop(&view);
    EXPECT_EQ(view.scaledCacheCount(), 1);
}

// A screen covered or left hides its views: their scaled copies go, and come back when shown.
TEST(AnimatedImagePlayer, AHiddenViewKeepsNoScaledFrames)
{
    ManualClockScope clock;
    QWidget screen;
    auto& view = *new ImageView(&screen);
    view.resize(40, 40);
    screen.show();
    AnimatedImagePlayer::play(&view, frames({Qt::red, Qt::green, Qt::blue}, 160));
    for (int frame = 0; frame < 3; ++frame, clock.clock().advance(0.1)) drawnCentre(view);
    ASSERT_EQ(view.scaledCacheCount(), 3);

    screen.hide();
    EXPECT_EQ(view.scaledCacheCount(), 0);
    screen.show();
    EXPECT_EQ(drawnCentre(view), QColor(Qt::red));
    EXPECT_EQ(view.scaledCacheCount(), 1);
}
