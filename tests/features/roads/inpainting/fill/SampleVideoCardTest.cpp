// The moving sample card of the fill and outpaint homes: its picture covers the card until the
// animation plays, and stays when the animation cannot come.
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/ImageLoader.h"
#include "tests/features/roads/inpainting/fill/FillRoadFixture.h"

#include <QFile>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class SampleVideoCardTest : public FillRoadFixture {};

} // namespace

TEST_F(SampleVideoCardTest, ThePictureGoesOnceTheAnimationPlaysAndStaysWhenItCannotCome)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORNIVEL_STANDIN_ASSETS "/samples/fill-1-motion.gif"),
                            assets->path(QStringLiteral("samples/room-motion.gif"))));
    struct Case { const char* video; bool plays; };
    for (const Case& c : {Case{"samples/room-motion.gif", true}, Case{"samples/no-such-motion.gif", false}}) {
        GifCollectionViewCell card;
        card.resize(320, 254);
        card.show();
        SampleAsset sample;
        sample.assetOriginal = QStringLiteral("samples/room.png");
        sample.assetVideo = QString::fromLatin1(c.video);
        card.configure(sample);
        EXPECT_TRUE(card.thumbnailImageView()->isVisible()) << c.video << ": the picture first";
        ASSERT_TRUE(runUntil([&] { return !card.thumbnailImageView()->image().isNull(); }, 10'000));
        if (c.plays) {
            ASSERT_TRUE(runUntil([&] { return card.thumbnailImageView()->isHidden(); }, 10'000)) << "the animation in its place";
            EXPECT_FALSE(card.gifImageView()->image().isNull());
        } else {
            // The animation's load has failed and its answer has been handled.
            ASSERT_TRUE(runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 10'000));
            runPending();
            EXPECT_TRUE(card.thumbnailImageView()->isVisible()) << "no animation: the picture stays";
        }
    }
}
