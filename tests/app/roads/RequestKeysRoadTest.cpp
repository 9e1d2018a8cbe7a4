// Every button that sends a paid request, pressed twice quickly from the keyboard (Space, or
// Return), with the app's animations on as a person has them: one job goes out, as for one tap.
// The second press comes while the first one's screen change is still under way, and while the
// button's own short lock (or its message) holds.
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/face/batch/BatchUpscaleViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QApplication>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RequestKeysRoad;
// Brings the app to the button and gives it back, or null (the route has said why).
using Route = QWidget* (RequestKeysRoad::*)();

struct Press {
    const char* name;
    const char* path; // what the stand-in receives for the job
    int perJob;       // requests one job sends
    Route route;
};

void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.name;
}

class RequestKeysRoad : public RoadFixture, public ::testing::WithParamInterface<std::tuple<Press, Qt::Key>> {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        for (int i = 0; i < 2; ++i)
            PictureFiles::write(PhotoLibrary::shared().rootPath() + QStringLiteral("/photo%1.jpg").arg(i),
                                PictureFiles::jpeg(PictureFiles::marked({320, 240}, QColor(40 + 120 * i, 120, 60))));
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    int requests(const QString& path) const
    {
        int count = 0;
        for (const auto& record : server.records()) count += record.path == path ? 1 : 0;
        return count;
    }

    bool check(bool ok, const char* step)
    {
        if (!ok) ADD_FAILURE() << step << ": " << KitDriver::failureReason().toStdString() << " on " << screens().toStdString();
        return ok;
    }

    TextToImageBaseViewController* homeScreen() { return dynamic_cast<TextToImageBaseViewController*>(topMost()); }

    TTIResultViewController* firstResult()
    {
        auto* shown = generateFromHome(QStringLiteral("a lighthouse in a storm"));
        check(shown, "the first result");
        return shown;
    }

    CustomizeResultBottomSheetViewController* customise(TTIResultViewController& screen)
    {
        if (!check(KitDriver::tap(screen.view(), QStringLiteral("leadingBottomButton")), "customise")) return nullptr;
        return waitForScreen<CustomizeResultBottomSheetViewController>();
    }

    // The photo picker of the lab or of a tool, loaded with the library's two pictures.
    PhotoPickerViewController* libraryPicker()
    {
        auto* shown = waitForScreen<PhotoPickerViewController>();
        if (!check(shown && waitFor([&] { return !shown->isLoading() && shown->photoGrid()->numberOfItems(0) == 2; }), "the picker"))
            return nullptr;
        shown->photoGrid()->layoutIfNeeded();
        return shown;
    }

    bool openLabLibrary()
    {
        return check(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); }), "the lab")
            && check(KitDriver::tap(&window(), QStringLiteral("libraryButton")), "the library");
    }

    // A prompt typed on the prompt sheet the fill and outpaint screens open.
    bool typeOnPromptSheet(const std::function<bool()>& open)
    {
        if (!check(open(), "the prompt sheet")) return false;
        auto* sheet = waitForScreen<PromptViewController>();
        return check(sheet && KitDriver::typeText(sheet->promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")), "the prompt")
            && check(KitDriver::tap(sheet->doneButton()), "Done") && check(waitFor([&] { return topMost() != sheet; }), "the sheet closes");
    }

    // Space or Return twice, the second before the app's clock has moved on: a person's quick
    // double press. Between them Qt's own press animation (real time) runs its course.
    void pressTwice(Qt::Key key)
    {
        for (int i = 0; i < 2; ++i) {
            KitDriver::pressKey(&window(), key);
            QTest::qWait(150);
        }
    }

public:
    QWidget* generate();
    QWidget* generateMore();
    QWidget* variate();
    QWidget* remix();
    QWidget* fill();
    QWidget* outpaint();
    QWidget* upscale();
    QWidget* faceFix();
    QWidget* readTipOf(QWidget* button);
    QWidget* batchUpscale();
    QWidget* photoToPrompt();
    QWidget* feedback();
};

QWidget* RequestKeysRoad::generate()
{
    TTISingleViewController* input = homeScreen() ? homeScreen()->ttiSingleViewController() : nullptr;
    if (!check(input && KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("a kite")), "the prompt"))
        return nullptr;
    return input->generateButtonView();
}

QWidget* RequestKeysRoad::generateMore()
{
    TTIResultViewController* result = firstResult();
    return result ? readTipOf(result->generateMoreButton()) : nullptr;
}

QWidget* RequestKeysRoad::variate()
{
    TTIResultViewController* result = firstResult();
    return result ? readTipOf(KitDriver::find<Button>(result->view(), QStringLiteral("variateBtn"))) : nullptr;
}

QWidget* RequestKeysRoad::readTipOf(QWidget* button)
{
    // The first press of a result's action shows its one-time tip: read, and closed by Escape.
    if (!button || !check(KitDriver::tap(button), "the button's first press")) return nullptr;
    const auto tip = [&]() -> HighlightTextualOverlay* {
        for (auto* overlay : window().findChildren<HighlightTextualOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    };
    if (!check(waitFor([&] { return tip() != nullptr; }), "the tip")) return nullptr;
    scope->advance(HighlightTextualOverlay::kReadTime);
    if (!check(KitDriver::pressKey(&window(), Qt::Key_Escape) && waitFor([&] { return !tip(); }), "the tip closed")) return nullptr;
    return button;
}

QWidget* RequestKeysRoad::remix()
{
    if (!check(openTool(4), "the remix tool")) return nullptr;
    auto* remixHome = waitForScreen<ImageRemixBaseViewController>();
    IRSingleViewController* input = remixHome ? remixHome->remixInput() : nullptr;
    if (!check(input && KitDriver::tap(input->imageImportView()->uploadBtn()), "the upload") || !openLabLibrary())
        return nullptr;
    PhotoPickerViewController* picker = libraryPicker();
    if (!picker || !check(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(0)), "the photo")) return nullptr;
    if (!check(waitForScreen<CropViewController>() && KitDriver::tap(&window(), QStringLiteral("nextButton")), "the crop"))
        return nullptr;
    if (!check(waitFor([&] { return input->viewModel.image().has_value() && topMost() == remixHome; }), "the picture")
        || !check(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), QStringLiteral("in spring")), "the prompt"))
        return nullptr;
    return input->generateButtonView();
}

QWidget* RequestKeysRoad::fill()
{
    if (!check(openTool(1) && openFirstSample(QStringLiteral("keys_fill_home")), "the fill tool")) return nullptr;
    auto* screen = waitForScreen<GenerativeFillViewController>();
    if (!check(screen, "the fill screen")) return nullptr;
    ZoomableMaskView* mask = screen->zoomingMaskView();
    if (!check(waitFor([&] { return mask->imageRect().width() > 10; }), "the picture")) return nullptr;
    const QRectF shown = mask->imageRect();
    if (!check(KitDriver::drag(mask, shown.center() - QPointF(30, 0), shown.center() + QPointF(30, 0)), "the stroke")) return nullptr;
    PhotoEditorViewController& panel = screen->photoEditorVC();
    if (!typeOnPromptSheet([&] { return KitDriver::tap(panel.textViewButton()); })) return nullptr;
    return panel.generateButton();
}

QWidget* RequestKeysRoad::outpaint()
{
    if (!check(openTool(3) && openFirstSample(QStringLiteral("keys_outpaint_home")), "the outpaint tool")) return nullptr;
    auto* screen = waitForScreen<OutpaintViewController>();
    if (!check(screen, "the outpaint screen")) return nullptr;
    if (!typeOnPromptSheet([&] { return KitDriver::tap(screen->view(), QStringLiteral("promptTextViewContainer")); })) return nullptr;
    return screen->aspectRatioVC().generateButton();
}

QWidget* RequestKeysRoad::upscale()
{
    TTIResultViewController* result = firstResult();
    CustomizeResultBottomSheetViewController* sheet = result ? customise(*result) : nullptr;
    return sheet ? sheet->upscaleSettingView()->containerView() : nullptr;
}

QWidget* RequestKeysRoad::faceFix()
{
    const QImage face(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    server.enqueue(QStringLiteral("/v1/ornivel/ios/generations"), standin::Reply::png(face));
    TTIResultViewController* result = firstResult();
    CustomizeResultBottomSheetViewController* sheet = result ? customise(*result) : nullptr;
    return sheet ? sheet->facefixSettingView()->containerView() : nullptr;
}

QWidget* RequestKeysRoad::batchUpscale()
{
    if (!check(openTool(5), "the batch tool")) return nullptr;
    auto* batch = waitForScreen<BatchUpscaleViewController>();
    if (!check(batch && KitDriver::tap(batch->view(), QStringLiteral("galleryButton")), "the gallery")) return nullptr;
    PhotoPickerViewController* picker = libraryPicker();
    for (int i = 0; picker && i < 2; ++i)
        if (!check(KitDriver::tapItem(picker->photoGrid(), IndexPath::forItem(i)), "a photo")) return nullptr;
    return picker ? KitDriver::findWidget(picker->view(), QStringLiteral("addButton")) : nullptr;
}

QWidget* RequestKeysRoad::photoToPrompt()
{
    TextToImageBaseViewController* home = homeScreen();
    if (!check(home && KitDriver::tap(home->ttiSingleViewController()->promptView()->generatePromptBtn()), "photo to prompt"))
        return nullptr;
    ViewController* terms = nullptr;
    if (!check(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); })
                        && KitDriver::tap(terms->view(), QStringLiteral("acceptBtn")),
                    "the terms"))
        return nullptr;
    auto* generator = waitForScreen<GeneratePromptViewController>();
    if (!check(generator && KitDriver::tap(generator->imageSelectView()), "the picture") || !openLabLibrary()) return nullptr;
    PhotoPickerViewController* picker = libraryPicker();
    return picker ? static_cast<QWidget*>(picker->photoGrid()->cellForItem(IndexPath::forItem(0))) : nullptr;
}

QWidget* RequestKeysRoad::feedback()
{
    TTIResultViewController* result = firstResult();
    if (!result) return nullptr;
    Button* open = nullptr;
    for (auto* button : result->view()->findChildren<Button*>(QStringLiteral("feedbackBtn")))
        if (KitDriver::isTappable(button)) open = button;
    if (!check(open && KitDriver::tap(open), "the feedback button")) return nullptr;
    FeedbackViewController* sheet = nullptr;
    if (!check(waitFor([&] {
            sheet = qobject_cast<FeedbackViewController*>(result->presentedViewController());
            return sheet && !sheet->isBeingPresented();
        }) && KitDriver::tap(sheet->tDownBtn()),
                    "the feedback sheet"))
        return nullptr;
    if (!check(waitFor([&] { return KitDriver::isTappable(sheet->optTwo()); }) && KitDriver::tap(sheet->optTwo()), "an option"))
        return nullptr;
    return sheet->submitBtn();
}

TEST_P(RequestKeysRoad, TwoQuickPressesSendOneJob)
{
    const Press& press = std::get<0>(GetParam());
    const Qt::Key key = std::get<1>(GetParam());
    QWidget* button = (this->*press.route)();
    ASSERT_TRUE(button) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(button); })) << KitDriver::failureReason().toStdString();
    const QString path = QString::fromLatin1(press.path);
    const int before = requests(path);

    Animation::setEnabled(true);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), button);
    pressTwice(key);
    EXPECT_TRUE(waitFor([&] { return requests(path) >= before + press.perJob; }, 20'000)) << screens().toStdString();
    // Time for a second job to arrive, had one gone out.
    waitFor([] { return false; }, 1'500);
    EXPECT_EQ(requests(path) - before, press.perJob) << screens().toStdString();
    // Nothing of the screens has left the window to show as a window of its own.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top != &window() && top->isVisible() && !top->inherits("QTipLabel"))
            << top->metaObject()->className() << " " << top->objectName().toStdString();
}

const Press kPresses[] = {
    {"Generate", "/v1/ornivel/ios/generations", 1, &RequestKeysRoad::generate},
    {"GenerateMore", "/v1/ornivel/ios/generations", 1, &RequestKeysRoad::generateMore},
    {"Variation", "/v1/ornivel/ios/generations/variations", 1, &RequestKeysRoad::variate},
    {"Remix", "/v1/ornivel/ios/edits/remix", 1, &RequestKeysRoad::remix},
    {"Fill", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::fill},
    {"Outpaint", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::outpaint},
    {"Upscale", "/v1/ornivel/ios/upscale", 1, &RequestKeysRoad::upscale},
    {"FaceFix", "/v1/maintenance/facefix/v1", 1, &RequestKeysRoad::faceFix},
    {"BatchUpscale", "/v1/ornivel/ios/upscale", 1, &RequestKeysRoad::batchUpscale},
    {"PhotoToPrompt", "/v1/ornivel/ios/generations/image", 1, &RequestKeysRoad::photoToPrompt},
    {"Feedback", "/feedback-service/feedback", 1, &RequestKeysRoad::feedback},
};

INSTANTIATE_TEST_SUITE_P(Buttons, RequestKeysRoad,
                         ::testing::Combine(::testing::ValuesIn(kPresses), ::testing::Values(Qt::Key_Space, Qt::Key_Return)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                  + (std::get<1>(info.param) == Qt::Key_Space ? "_Space" : "_Return");
                         });

} // namespace
