// The slider's bubble, the spinner's cycle, the blur's settings and the player's rate reports.
#include "tests/support/ChildExit.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/controls/PlayerLayerView.h"
#include "ui/controls/SliderWithLabel.h"
#include "ui/controls/SpinnerView.h"
#include "ui/controls/VisualEffectView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include <numbers>

#ifdef ORNIVEL_TEST_VIDEO_WRITER
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>
#endif

using namespace ornivel;
using namespace ornivel::test;

// Exercises four controls through their public state and, where it matters, real input or real
// pixels. The slider tests cover its number, its bubble and its keys; the spinner tests step a
// clock and read the layer's presented values; the blur test mixes a known backdrop with a tint.
// The player tests share a delegate that records rates, and use separate processes to see how the
// multimedia library is loaded. The tests that play real clips are built only when a video writer
// is available, and they write their own files first.
TEST(SliderWithLabel, ShowsTheValueTruncatedTowardZero)
{
    struct Case {
        float value;
        const char* text;
    };
    // The cases separate truncation from its neighbours: rounding would turn 7.9 into 8, and
    // flooring would turn -0.5 into -1. The same value also shows that no minus sign is left in
    // front of a zero.
    for (const Case c : {Case{7.9f, "7"}, Case{-0.5f, "0"}, Case{-1.5f, "-1"}, Case{20.0f, "20"}, Case{0.99f, "0"}})
        EXPECT_EQ(SliderWithLabel::thumbText(c.value), c.text) << c.value;

    SliderWithLabel slider;
    slider.resize(300, 32);
    slider.setRange(-1, 20);
    slider.setValue(7.9f);
    // The slider is not shown in this test, so the layout pass that updates the label and the
    // frames is called by hand after each change of value.
    slider.layoutSubviews();
    EXPECT_EQ(slider.thumbLabel()->text(), "7");
    slider.setValue(-0.5f);
    slider.layoutSubviews();
    EXPECT_EQ(slider.thumbLabel()->text(), "0");

    // Centred over the thumb, 40 points above its top, 28 x 40.
    const QRectF thumb = slider.thumbRect();
    // Half of the width 28 is taken from the centre, and the bottom edge meets the top of the
    // thumb. With a thumb centred at x 100 and its top at 4, the frame is (86, -36, 28, 40), so
    // the bubble reaches above the slider's own area.
    EXPECT_EQ(slider.backViewFrame(), QRectF(thumb.center().x() - 14, thumb.top() - 40, 28, 40));
}

TEST(SliderWithLabel, BubbleIsShownOnlyWhileADragRuns)
{
    KitScope scope;
    SliderWithLabel* slider = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        // The bubble stands 40 above the thumb, so this space keeps it inside the window and in
        // the picture.
        layout->addSpacing(60);
        slider = new SliderWithLabel(view);
        slider->setRange(1, 20);
        slider->setValue(5);
        layout->addWidget(slider);
    }));
    EXPECT_FALSE(slider->isShowingBubble());

    // A press away from the thumb is not accepted: no bubble.
    const QPoint far(slider->width() - 4, slider->height() / 2);
    // With range 1 to 20 and value 5, the thumb sits about a fifth of the way along, (5 - 1) / 19,
    // so a press 4 short of the right end is well away from it.
    QTest::mousePress(slider, Qt::LeftButton, {}, far);
    EXPECT_FALSE(slider->isShowingBubble());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, far);

    const QPoint thumb = slider->thumbRect().center().toPoint();
    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    // The press on the thumb must start the drag. Without it the checks on the bubble below would
    // mean nothing, hence ASSERT.
    ASSERT_TRUE(slider->isShowingBubble());
    // A move event names no button as its cause and carries the held left button in its buttons
    // state, which marks the drag as still running.
    QMouseEvent move(QEvent::MouseMove, QPointF(thumb + QPoint(80, 0)), slider->mapToGlobal(QPointF(thumb + QPoint(80, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider, &move);
    // The value after the move depends on the slider's width, so the label is compared with the
    // text for the current value and not with a fixed number.
    EXPECT_EQ(slider->thumbLabel()->text(), SliderWithLabel::thumbText(slider->value()));
    const QPoint bubbleInWindow = slider->backView()->mapTo(slider->window(), QPoint(0, 0));
    // Both corners are compared in window coordinates, so the check holds whichever widget inside
    // the window is the bubble's parent.
    EXPECT_EQ(bubbleInWindow, slider->mapTo(slider->window(), slider->backViewFrame().topLeft().toPoint()));
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "slider_bubble", "9"));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb + QPoint(80, 0));
    EXPECT_FALSE(slider->isShowingBubble());
}

// Its value is read as a whole number (steps, guidance): a key moves it by one, the label follows.
TEST(SliderWithLabel, KeysMoveItByWholeNumbers)
{
    KitScope scope;
    SliderWithLabel* slider = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        slider = new SliderWithLabel(view);
        slider->setRange(3, 15);
        // Starting between two whole numbers shows that a key goes to the next whole one: Right
        // takes 9.5 to 10, not to 10.5. Two presses of Left then give 9 and 8, and End goes to the
        // top of the range, 15.
        slider->setValue(9.5f);
        layout->addWidget(slider);
    }));
    // The keys are sent to the window, so it has to be active and the slider has to hold the focus
    // to receive them.
    scope.activate();
    slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Right));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(slider->thumbLabel()->text(), "10");
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Left));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Left));
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_End));
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);
}

TEST(SpinnerView, RunsThroughItsPosesOverTwoPointSixSeconds)
{
    // The test moves time itself through advance, so each pose is read at an exact moment and does
    // not depend on how fast the machine runs.
    KitScope scope(true);
    SpinnerView spinner;
    spinner.resize(24, 24);
    spinner.show();
    ShapeLayer& shape = spinner.shapeLayer();
    EXPECT_EQ(shape.lineWidth(), 3);
    EXPECT_FALSE(shape.fillColor().isValid());
    // The path is inset by half of the line width 3, so the stroke stays inside the 24 x 24 view:
    // 1.5 on each side leaves 21.
    EXPECT_EQ(shape.path().boundingRect(), QRectF(1.5, 1.5, 21, 21));

    // One expected moment: seconds since the start, rotation in full turns, and where the stroke
    // ends as a fraction of the path.
    struct Pose {
        double at;
        double turns;
        double strokeEnd;
    };
    auto strokeEnd = [&] { return std::get<double>(shape.presentationValue(LayerProperty::StrokeEnd)); };
    // The layer gives the rotation in radians; dividing by two pi turns it into the full turns
    // used in the table.
    auto turns = [&] { return std::get<double>(shape.presentationValue(LayerProperty::Rotation)) / (2 * std::numbers::pi); };
    double now = 0;
    // Up to 1.8 the arc shrinks by 0.1 and turns a quarter every 0.3 seconds. From 2.0 it grows
    // again at a faster turn, 0.375 every 0.2 seconds, which leads to three whole turns at 2.6.
    // The last entry lies 0.3 into the second cycle and must equal the pose at 0.3.
    for (const Pose p : {Pose{0.0, 0.0, 0.7}, Pose{0.3, 0.25, 0.6}, Pose{0.6, 0.5, 0.5}, Pose{1.2, 1.0, 0.3},
                         Pose{1.8, 1.5, 0.1}, Pose{2.0, 1.875, 0.1}, Pose{2.2, 2.25, 0.3}, Pose{2.4, 2.625, 0.5},
                         Pose{2.5, 2.8125, 0.6}, Pose{2.6 + 0.3, 0.25, 0.6}}) {
        // advance takes a step, not a point in time, so the time already passed is subtracted. The
        // entries must therefore stay in rising order.
        scope.advance(p.at - now);
        now = p.at;
        EXPECT_NEAR(turns(), p.turns, 1e-6) << p.at;
        EXPECT_NEAR(strokeEnd(), p.strokeEnd, 1e-6) << p.at;
    }

    const SpinnerView::KeyFrames frames = SpinnerView::keyFrames();
    EXPECT_EQ(frames.keyTimes.size(), 9);
    // The last two key frames share one time, so the rotation drops back to 0 without any
    // in-between values. As the cycle ends on whole turns, the jump cannot be seen.
    EXPECT_DOUBLE_EQ(frames.keyTimes.last(), frames.keyTimes[7]);
    EXPECT_DOUBLE_EQ(frames.rotations.last(), 0);
}

TEST(SpinnerView, ReinsertedIntoAWindowRestartsFromTheFirstPose)
{
    KitScope scope(true);
    SpinnerView* spinner = nullptr;
    QWidget* screen = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        screen = view;
        spinner = new SpinnerView(view);
        spinner->setFixedSize(24, 24);
        layout->addWidget(spinner);
    }));
    auto strokeEnd = [&] { return std::get<double>(spinner->shapeLayer().presentationValue(LayerProperty::StrokeEnd)); };
    scope.advance(0.9);
    // Three steps of 0.3 seconds take 0.1 each from 0.7, which gives 0.4. This is well away from
    // the first pose, so a restart can be told apart from a continued run.
    EXPECT_NEAR(strokeEnd(), 0.4, 1e-6);
    // Taking the spinner out of the window and putting it back must start the cycle over. The 0.7
    // is read before any time passes, and the 0.6 after 0.3 seconds shows that it runs again.
    spinner->setParent(nullptr);
    spinner->setParent(screen);
    EXPECT_NEAR(strokeEnd(), 0.7, 1e-6);
    scope.advance(0.3);
    EXPECT_NEAR(strokeEnd(), 0.6, 1e-6);
    // A widget leaves its parent's list of children when it is destroyed, so the host will not
    // delete it a second time.
    delete spinner;
}

TEST(VisualEffectView, EverySettingIsKeptAndRedrawsTheBlurredBackdrop)
{
    KitScope scope;
    VisualEffectView* blur = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        auto* stripes = new QWidget(view);
        stripes->setFixedHeight(120);
        QPalette p = stripes->palette();
        p.setColor(QPalette::Window, Qt::red);
        stripes->setPalette(p);
        // A plain child widget does not fill its background by default; without this there would
        // be no red behind the blur.
        stripes->setAutoFillBackground(true);
        layout->addWidget(stripes);
        blur = new VisualEffectView(view);
        // The blur is placed by hand and not by the layout so that it can overlap the strip: the
        // strip is 120 high and the blur starts at 100.
        blur->setGeometry(0, 100, 200, 80);
    }));
    blur->raise();
    blur->setColorTint(Color(Qt::blue));
    blur->setColorTintAlpha(0.5);
    blur->setBlurRadius(20);
    // A scale of 0 is not kept as given: the effect compared below holds 1. The tint, its alpha
    // and the radius come back as they were set.
    blur->setScale(0);
    EXPECT_EQ(blur->effect(), (VisualEffectView::BlurEffect{Color(Qt::blue), 0.5, 20, 1}));

    // The backdrop is taken explicitly, after all settings are in place, so the grab below does
    // not depend on when the view would next do so.
    blur->refreshBackdrop();
    ASSERT_FALSE(blur->backdrop().isNull());
    const QImage shot = blur->grab().toImage();
    const QColor middle = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    // Red from behind, blue from the tint, mixed.
    EXPECT_GT(middle.red(), 0);
    EXPECT_GT(middle.blue(), 0);

    // Hidden, it keeps no picture of what was behind it; shown again, it takes a new one.
    blur->hide();
    EXPECT_TRUE(blur->backdrop().isNull());
    blur->show();
    blur->refreshBackdrop();
    EXPECT_FALSE(blur->backdrop().isNull());
}

namespace {
// Asks the player for its rate inside the callback and does not take it from the test, so it also
// proves that the new rate can already be read when the delegate is told.
struct RateRecorder : EnhancedAVPlayerDelegate {
    QList<float> rates;
    void enhancedPlayerDidChangeRate(EnhancedAVPlayer* player) override { rates << player->rate(); }
};
} // namespace

// The first rate is set before there is a delegate and so is missing from the list. A repeated 0
// is reported again, while -1 and NaN are both read back as 0. A stored NaN would fail the
// comparison, since NaN is not equal to itself.
TEST(EnhancedAVPlayer, EverySetRateIsReportedAndReadBack)
{
    EnhancedAVPlayer player;
    EXPECT_EQ(player.delegate(), nullptr);
    player.setRate(1);
    RateRecorder recorder;
    player.setDelegate(&recorder);
    player.setRate(0);
    player.setRate(0);
    player.setRate(1.5f);
    player.setRate(-1);
    player.setRate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(recorder.rates, (QList<float>{0, 0, 1.5f, 0, 0}));
}

namespace {
// Looks for the name in the list of files mapped into this process, which Linux provides under
// /proc. The match is on part of the path, so a version suffix does not matter. False can also
// mean that the list could not be opened.
bool mapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

// Qt Multimedia comes with the first player, not with the program; without its module a player
// keeps and reports its rate, and a view shows nothing. Each case runs in a fresh process.
TEST(EnhancedAVPlayer, LoadsQtMultimediaWithTheFirstPlayerAndWorksWithoutIt)
{
    // This style starts the test program again for each EXPECT_EXIT and does not just fork, so a
    // library that an earlier test loaded is not already mapped in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The library must be absent before the first player is constructed and present after it, so
    // the first look at the map has to come ahead of the player. The child reports the combined
    // result as its exit code.
    EXPECT_EXIT(
        {
            const bool before = mapped("libQt6Multimedia");
            EnhancedAVPlayer player;
            endChild(!before && player.canPlay() && mapped("libQt6Multimedia") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    // The module directory is changed inside the child only and before its first player, so other
    // tests keep theirs. Even without playback, play() must report 1 exactly once, mute and item
    // must be kept, and the view must not claim to be ready.
    EXPECT_EXIT(
        {
            qputenv("ORNIVEL_MODULE_DIR", "/nonexistent");
            KitScope scope;
            auto* view = new PlayerLayerView;
            EnhancedAVPlayer player(QUrl::fromLocalFile(QStringLiteral("/nonexistent/clip.avi")));
            RateRecorder recorder;
            player.setDelegate(&recorder);
            view->setPlayer(&player);
            player.play();
            player.setMuted(true);
            const bool kept = !player.canPlay() && recorder.rates == QList<float>{1} && player.isMuted() &&
                              player.currentItem().isValid() && !view->isReadyForDisplay();
            delete view;
            endChild(kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

#ifdef ORNIVEL_TEST_VIDEO_WRITER
// A real clip in Motion JPEG at 24 frames a second, every frame one flat colour.
static bool writeClip(const QString& path, int frames, QSize size, const cv::Scalar& colour)
{
    // OpenCV takes the size as width and height here, but a matrix below as rows and columns, so
    // height comes first there. Colours are in blue, green, red order: (0, 200, 0) is green and
    // (200, 0, 0) is blue.
    cv::VideoWriter writer(path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 24, cv::Size(size.width(), size.height()));
    if (!writer.isOpened()) return false;
    for (int i = 0; i < frames; ++i) writer.write(cv::Mat(size.height(), size.width(), CV_8UC3, colour));
    return true;
}

// A real clip, written by the test: 24 frames of 64 x 48, each a flat green.
TEST(EnhancedAVPlayer, PlaysARealClipIntoAPlainViewThatOverlaysDrawAbove)
{
    TempDir dir;
    const QString path = dir.path() + "/clip.avi";
    ASSERT_TRUE(writeClip(path, 24, QSize(64, 48), cv::Scalar(0, 200, 0)));
    KitScope scope;
    PlayerLayerView* view = nullptr;
    QWidget* overlay = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* host, QVBoxLayout* layout) {
        view = new PlayerLayerView(host);
        // This is exactly twice the clip's 64 x 48, so the shape is the same and the picture can
        // fill the view without bars.
        view->setFixedSize(128, 96);
        // As a child of the view, the overlay is painted after it and so must appear above the
        // video.
        overlay = new QWidget(view);
        overlay->setGeometry(0, 0, 20, 20);
        overlay->setAutoFillBackground(true);
        QPalette p = overlay->palette();
        p.setColor(QPalette::Window, Qt::magenta);
        overlay->setPalette(p);
        layout->addWidget(view);
    }));
    EnhancedAVPlayer player(QUrl::fromLocalFile(path));
    player.setMuted(true);
    RateRecorder recorder;
    player.setDelegate(&recorder);
    view->setPlayer(&player);
    player.play();
    // Frames arrive through the event loop, so it has to run until the first one can be shown.
    // Pausing before that could leave the grab below without a picture.
    ASSERT_TRUE(runUntil([&] { return view->isReadyForDisplay(); }, 10000));
    player.pause();
    EXPECT_EQ(recorder.rates, (QList<float>{1, 0}));

    const QImage shot = view->grab().toImage();
    // The point is near the right edge at half height, clear of the 20 x 20 overlay in the corner.
    // The limits are loose because JPEG and the colour conversion do not return the written 200
    // exactly.
    const QColor video = shot.pixelColor(shot.width() - 10, shot.height() / 2);
    EXPECT_GT(video.green(), 150);
    EXPECT_LT(video.red(), 60);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::magenta));
}
// At its end the player rests, and whoever shows its rate hears so before the end is reported.
TEST(EnhancedAVPlayer, PlayingToTheEndReportsTheRateOfARestingPlayer)
{
    TempDir dir;
    const QString path = dir.path() + "/short.avi";
    // Six frames at 24 a second last a quarter of a second, so the end comes soon.
    ASSERT_TRUE(writeClip(path, 6, QSize(32, 24), cv::Scalar(200, 0, 0)));
    EnhancedAVPlayer player(QUrl::fromLocalFile(path));
    // Without playback the end would never be reported, so the test stops here and does not sit
    // out the wait below.
    ASSERT_TRUE(player.canPlay());
    player.setMuted(true);
    RateRecorder recorder;
    player.setDelegate(&recorder);
    QList<float> ratesAtEnd;
    // The list is copied at the moment the signal arrives. It can hold the final 0 only if the
    // delegate heard of it before the end was reported; reading the recorder after the wait would
    // not show that order.
    QObject::connect(&player, &EnhancedAVPlayer::didPlayToEnd, [&] { ratesAtEnd = recorder.rates; });
    player.play();
    ASSERT_TRUE(runUntil([&] { return !ratesAtEnd.isEmpty(); }, 10000)) << "the clip plays to its end";
    EXPECT_EQ(ratesAtEnd, (QList<float>{1, 0}));
    EXPECT_EQ(player.rate(), 0);
}
#endif
