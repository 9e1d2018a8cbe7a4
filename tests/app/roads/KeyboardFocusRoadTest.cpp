// What keys do on the fill and outpaint prompt boxes and sheets, and keys pressed faster than the
// screen moves: nothing typed is lost, and every control of a sheet is a stop of its Tab chain.
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/platform/photos/PictureFiles.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "tests/app/roads/KeyboardRoadFixture.h"
#include "ui/home/HomeViewModel.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class KeyboardFocusRoad : public KeyboardRoad {
protected:
    // Each character of the text pressed on whatever has the focus, with no turn of the event loop
    // between them: a person typing faster than a sheet comes in.
    void typeQuickly(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = focused() ? focused() : &window();
            const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
            QTest::keyClick(target, key, Qt::NoModifier);
        }
    }

    // The fill or outpaint editor of the first sample, and its prompt box's tap target.
    QWidget* openPromptBoxOf(qint64 tool)
    {
        if (!openTool(tool) || !openFirstSample(tool == 1 ? QStringLiteral("kb_fill_home") : QStringLiteral("kb_outpaint_home")))
            return nullptr;
        if (tool == 1) {
            auto* fill = waitForScreen<GenerativeFillViewController>();
            return fill ? fill->photoEditorVC().textViewButton() : nullptr;
        }
        auto* outpaint = waitForScreen<OutpaintViewController>();
        return outpaint ? KitDriver::find(outpaint->view(), QStringLiteral("promptTextViewContainer")) : nullptr;
    }
};

struct PromptBoxCase {
    const char* road;
    qint64 tool;
};

class PromptBoxKeys : public KeyboardFocusRoad, public ::testing::WithParamInterface<PromptBoxCase> {};

// A sentence typed on the panel's prompt box is the prompt: its first letter opens the prompt
// sheet with that letter in it, and the rest goes on in the sheet's box, the Space included.
TEST_P(PromptBoxKeys, ASentenceTypedOnThePromptBoxOpensTheSheetWithAllOfIt)
{
    QWidget* box = openPromptBoxOf(GetParam().tool);
    ASSERT_TRUE(box) << screens().toStdString();
    ASSERT_TRUE(tabTo(box)) << nameOf(focused()).toStdString();
    typeQuickly(QStringLiteral("a small boat"));
    auto* sheet = waitForScreen<PromptViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return sheet->appearanceState() == ViewController::AppearanceState::Appeared; }));
    EXPECT_EQ(sheet->promptCustomTextView()->text(), "a small boat");
    EXPECT_EQ(focused(), sheet->promptCustomTextView()->promptTextView()) << nameOf(focused()).toStdString();
    // Typing goes on at the end.
    typeQuickly(QStringLiteral("s"));
    EXPECT_EQ(sheet->promptCustomTextView()->text(), "a small boats");
}

// Every control of the prompt sheet is a stop of its Tab chain, Tag keywords among them, with the
// box empty and with a prompt in it.
TEST_P(PromptBoxKeys, TabReachesTagKeywordsInThePromptSheet)
{
    QWidget* box = openPromptBoxOf(GetParam().tool);
    ASSERT_TRUE(box) << screens().toStdString();
    ASSERT_TRUE(tabTo(box)) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* sheet = waitForScreen<PromptViewController>();
    ASSERT_TRUE(sheet && waitFor([&] { return sheet->appearanceState() == ViewController::AppearanceState::Appeared; }))
        << screens().toStdString();
    for (const QString& typed : {QString(), QStringLiteral("a small boat")}) {
        SCOPED_TRACE(typed.isEmpty() ? "empty" : "with a prompt");
        if (!typed.isEmpty()) {
            ASSERT_TRUE(tabTo(sheet->promptCustomTextView()->promptTextView()));
            typeQuickly(typed);
        }
        const QStringList walked = expectEveryControlReached("the prompt sheet");
        EXPECT_TRUE(walked.contains("tagButton")) << walked.join(", ").toStdString();
    }
}

// A photo's prompt pasted into the prompt box by keys: the keys go on in the box, after the
// pasted text, since the control that pasted it is gone with its screen.
TEST_F(KeyboardFocusRoad, PasteInPromptBoxLeavesTheKeysInThePromptBox)
{
    PictureFiles::write(PhotoLibrary::shared().rootPath() + "/beach.jpg",
                        PictureFiles::jpeg(PictureFiles::marked({300, 200}, QColor(30, 140, 200))));
    PromptCustomTextView* box = input->promptView();
    ASSERT_TRUE(tabTo(box->generatePromptBtn()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ViewController* terms = nullptr;
    ASSERT_TRUE(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); }))
        << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(terms->view(), QStringLiteral("acceptBtn"))) << KitDriver::failureReason().toStdString();
    auto* generator = waitForScreen<GeneratePromptViewController>();
    ASSERT_TRUE(generator && KitDriver::tap(generator->imageSelectView())) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) > 0; }));
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    PGProcessingViewController* processing = nullptr;
    ASSERT_TRUE(waitFor([&] {
        processing = generator->processingScreen();
        return processing && KitDriver::isTappable(processing->useBtn()) && processing->prompt && !processing->prompt->isEmpty();
    })) << screens().toStdString();
    const QString written = *processing->prompt;

    ASSERT_TRUE(tabTo(processing->useBtn())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() == home && !home->presentedViewController(); })) << screens().toStdString();
    ASSERT_EQ(box->text(), written);
    waitFor([&] { return focused() == box->promptTextView(); }, 2000);
    EXPECT_EQ(nameOf(focused()).toStdString(), "promptTextView");
    KitDriver::pressKey(&window(), Qt::Key_Period);
    EXPECT_EQ(box->text(), written + ".") << "typed after the pasted text";
}

// An entry chosen by keys in "Saved negative prompts": the keys and their ring go on in the
// negative prompt the entry filled, and the next Tab goes on from there.
TEST_F(KeyboardFocusRoad, ASavedNegativePromptChosenByKeysLeavesTheKeysInTheNegativePrompt)
{
    ASSERT_TRUE(tabTo(input->advanceSettingView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* sheet = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    NegativePromptView* negative = sheet->negativePromptView();
    ASSERT_TRUE(KitDriver::typeText(negative->textView(), QStringLiteral("blurry, low contrast")));
    ASSERT_TRUE(KitDriver::tap(negative->bookmarkBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(negative->clearBtn())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return negative->text().isEmpty() && KitDriver::isTappable(negative->myListBtn()); }));

    ASSERT_TRUE(tabTo(negative->myListBtn())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* list = waitForScreen<NegativePromptHistoryViewController>();
    ASSERT_TRUE(list && waitFor([&] { return list->numberOfItems(*list->negativePromptTableView(), 0) > 0; })) << screens().toStdString();
    QWidget* table = list->negativePromptTableView();
    for (int i = 0; i < 20 && !(focused() && table->isAncestorOf(focused())); ++i) KitDriver::pressKey(&window(), Qt::Key_Tab);
    ASSERT_TRUE(focused() && table->isAncestorOf(focused())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() == sheet && !sheet->presentedViewController(); })) << screens().toStdString();
    ASSERT_EQ(negative->text(), "blurry, low contrast");
    waitFor([&] { return focused() == negative->textView(); }, 2000);
    EXPECT_EQ(focused(), negative->textView()) << nameOf(focused()).toStdString();
    EXPECT_EQ(window().focusRing()->target(), negative->textView());
}

// A picture picked for the reference image's "Add Image" by keys: "Change image", which takes its
// place, has the keys, not the ratio after it.
TEST_F(KeyboardFocusRoad, APicturePickedForAddImageLeavesTheKeysOnChangeImage)
{
    PictureFiles::write(PhotoLibrary::shared().rootPath() + "/harbour.jpg",
                        PictureFiles::jpeg(PictureFiles::marked({320, 240}, QColor(200, 120, 30))));
    ASSERT_TRUE(tabTo(input->advanceSettingView()));
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* advanced = waitForScreen<TTIAdvanceFeatureViewController>();
    ASSERT_TRUE(advanced) << screens().toStdString();
    UnclipView* reference = advanced->unclipView();
    ASSERT_TRUE(tabTo(reference->inActiveView())) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("libraryButton"))) << KitDriver::failureReason().toStdString();
    auto* picker = waitForScreen<PhotoPickerViewController>();
    ASSERT_TRUE(picker && waitFor([&] { return !picker->isLoading() && picker->photoGrid()->numberOfItems(0) == 1; }));
    picker->photoGrid()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == advanced && reference->isUpdated(); })) << screens().toStdString();
    QWidget* change = KitDriver::find(reference, QStringLiteral("changeView"));
    ASSERT_TRUE(change);
    waitFor([&] { return focused() == change; }, 2000);
    EXPECT_EQ(nameOf(focused()).toStdString(), "changeView");
}

// The one-time tip of the first Generate More, asked for by two quick Spaces: the second comes
// while the tip is on its way, part of the press that brought it, and sends nothing; the next
// Space, on Generate More under its tip, closes the tip and generates, read or not.
TEST_F(KeyboardFocusRoad, TwoQuickSpacesOnTheFirstGenerateMoreBringOneTipAndTheNextSpaceGenerates)
{
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    ASSERT_TRUE(TextualOnboardingManager::isTipOffered(QStringLiteral("GenerateMore"), HomeViewModel::shared()))
        << "the first Generate More of this home offers its tip";
    const QString generations = QStringLiteral("/v1/ornivel/ios/generations");
    const auto sent = [&] {
        int count = 0;
        for (const auto& record : server.records()) count += record.path == generations ? 1 : 0;
        return count;
    };
    const int before = sent();
    Button* more = result->generateMoreButton();
    ASSERT_TRUE(more && tabTo(more)) << nameOf(focused()).toStdString();
    const auto tip = [&]() -> HighlightTextualOverlay* {
        for (auto* overlay : window().findChildren<HighlightTextualOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    };
    QTest::keyClick(focused(), Qt::Key_Space);
    QTest::keyClick(focused(), Qt::Key_Space);
    ASSERT_TRUE(waitFor([&] { return tip() != nullptr; })) << screens().toStdString();
    EXPECT_EQ(window().findChildren<HighlightTextualOverlay*>().size(), 1) << "one tip";
    EXPECT_FALSE(TextualOnboardingManager::isTipOffered(QStringLiteral("GenerateMore"), HomeViewModel::shared())) << "seen, so spent";
    EXPECT_EQ(sent(), before) << "nothing sent for the presses that brought the tip";

    ASSERT_EQ(focused(), more) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Space));
    EXPECT_TRUE(waitFor([&] { return sent() == before + 1; })) << "Generate More under its tip generates";
    EXPECT_TRUE(waitFor([&] { return !tip(); })) << "and its tip closes";
}

// Discard on a result by keys: back on the home, the keys are on Generate, the control that made
// the result, to make another.
TEST_F(KeyboardFocusRoad, DiscardOnAResultLeavesTheKeysOnGenerate)
{
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("a red kite")));
    QWidget* generate = input->generateButtonView();
    ASSERT_TRUE(tabTo(generate)) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* result = waitForScreen<TTIResultViewController>();
    ASSERT_TRUE(result && waitFor([&] {
        return result->collectionsComponent().allCollectionImages().size() == 1 && topMost() == result;
    })) << screens().toStdString();
    QWidget* back = KitDriver::findWidget(&window(), "backControl");
    ASSERT_TRUE(back);
    QWidget* backButton = KitDriver::find(back, QStringLiteral("backButton"));
    ASSERT_TRUE(backButton && tabTo(backButton)) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    QWidget* discard = nullptr;
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(discard = KitDriver::findWidget(&window(), "secondaryBtn")); }))
        << screens().toStdString();
    ASSERT_TRUE(tabTo(discard)) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    ASSERT_TRUE(waitFor([&] { return topMost() == home && !home->presentedViewController(); })) << screens().toStdString();
    waitFor([&] { return focused() == generate; }, 2000);
    EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(generate).toStdString());
    EXPECT_EQ(window().focusRing()->target(), generate);
}

INSTANTIATE_TEST_SUITE_P(FillAndOutpaint, PromptBoxKeys,
                         ::testing::Values(PromptBoxCase{"fill", 1}, PromptBoxCase{"outpaint", 3}),
                         [](const auto& info) { return std::string(info.param.road); });

} // namespace
