// Every control that sends a paid request takes one press per job, by the job's state and never
// by a timer: two presses by each path (a click, Return, Space, an assistive technology's Press),
// 40 ms apart in the app's time or with the main loop held 300 ms between them as on a busy
// machine, send one job; a press right after the job has ended sends the next one at once. The
// stand-in holds the job's reply until the presses are done, so that the job is under way for
// both of them however slow the machine.
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/result_core/ResultScreenCore.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/blocks/single_result/ImageResultsViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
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
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/Window.h"
#include "platform/photos/PhotoLibrary.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ReplyGate.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QThread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RequestKeysRoad;
// Brings the app to the button and gives it back, or null (the route has said why).
using Route = QWidget* (RequestKeysRoad::*)();

struct Press {
    // Becomes part of the generated test name, so it must be unique within its table and hold only
    // letters and digits.
    const char* name;
    const char* path; // what the stand-in receives for the job
    int perJob;       // requests one job sends
    // Called on the running test through this, which is why it is a member pointer and not a free
    // function.
    Route route;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.name;
}

enum class Way { Click, Return, Space, Press };
// The two spacings of a double press, carried out in pressTwice.
enum class Gap { Quick, Busy };

const char* nameOf(Way way)
{
    switch (way) {
    case Way::Click: return "Click";
    case Way::Return: return "Return";
    case Way::Space: return "Space";
    case Way::Press: return "Press";
    }
    // Reached only by a value outside the enumeration, as the switch returns for all four ways.
    return "";
}

void PrintTo(Way way, std::ostream* out) { *out << nameOf(way); }
void PrintTo(Gap gap, std::ostream* out) { *out << (gap == Gap::Quick ? "40 ms" : "held 300 ms"); }

class RequestKeysRoad : public RoadFixture {
protected:
    // The record listener is in place before the app starts, so the gate sees requests from the
    // first one on. The two pictures, photo0 and photo1, are what libraryPicker waits for; a
    // change in their number must be made there too.
    void SetUp() override
    {
        RoadFixture::SetUp();
        // The lambda holds its own shared pointer to the gate, so the gate lives as long as the
        // listener does, even past this fixture's member.
        server.setRecordListener([gate = m_gate](const standin::Record& record) { gate->pass(record); });
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        for (int i = 0; i < 2; ++i)
            PictureFiles::write(PhotoLibrary::shared().rootPath() + QStringLiteral("/photo%1.jpg").arg(i),
                                PictureFiles::jpeg(PictureFiles::marked({320, 240}, QColor(40 + 120 * i, 120, 60))));
        // Return and Space reach a control through the keyboard focus, and a widget has that focus
        // only in an active window.
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    // The gate opens before the base class shuts down, so that no reply is still being held at
    // that point. After a completed test it is open already.
    void TearDown() override
    {
        m_gate->open();
        RoadFixture::TearDown();
    }

    ReplyGate& gate() { return *m_gate; }

    // One press of the control by this path, as a person or a screen reader makes it; a press
    // that cannot reach the control (covered, gone) is a press that sends nothing.
    void press(QWidget* control, Way way)
    {
        // The control may have been destroyed by the press before this one; pressTwice then passes
        // null and nothing is sent.
        if (!control) return;
        switch (way) {
        case Way::Click: KitDriver::tap(control); break;
        // Keys go to the window and from there to whatever has the focus, not to the control
        // passed in. The caller must have focused the control first, and a key after a change of
        // screen goes to the new focus.
        case Way::Return: KitDriver::pressKey(&window(), Qt::Key_Return); break;
        case Way::Space: KitDriver::pressKey(&window(), Qt::Key_Space); break;
        case Way::Press: {
            // This path calls the control's accessible action directly, with neither pointer nor
            // focus involved. A control without an interface, or without a press action, sends
            // nothing.
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
            if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                actions->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        }
    }

    // The app runs this long on its own clock, what each turn posts delivered before the next.
    void pass(double seconds)
    {
        // Time moves in small steps, not one jump, so timers due at different moments fire in turn
        // with the events they post handled in between. A pass of 0.04 takes about four steps, one
        // of 1.5 about 150.
        for (double passed = 0; passed < seconds; passed += 0.01) {
            scope->advance(0.01);
            runPending(2);
        }
    }

    // Two presses of the control. Quick: 40 ms of the app's time between them. Busy: the main
    // loop held 300 ms between them, as a loaded machine holds it, the app's clock moving on
    // meanwhile (its timers fall due) and the second press queued right behind the hold.
    void pressTwice(QWidget* control, Way way, Gap gap)
    {
        // The first press may close the screen that owns the control. The guarded pointer then
        // turns null, and the second press does nothing instead of touching a deleted widget.
        QPointer<QWidget> target = control;
        press(target, way);
        if (gap == Gap::Quick) {
            pass(0.04);
            press(target, way);
            return;
        }
        bool done = false;
        // Both calls are queued before the loop runs again, and Qt delivers them to the same
        // object in order. The sleep blocks the loop, the clock then jumps by 0.3, and the second
        // press follows directly, before events posted later can be handled.
        QMetaObject::invokeMethod(qApp, [&] {
            QThread::msleep(300);
            scope->advance(0.3);
        }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(qApp, [&] {
            press(target, way);
            done = true;
        }, Qt::QueuedConnection);
        // Runs the loop that delivers the two queued calls; done is set only after the second
        // press has been made.
        runUntil([&] { return done; }, 60'000);
    }

    // Runs the app without moving its clock until the condition holds (false after the deadline,
    // which only bounds a hang).
    static bool settleWithClockStill(const std::function<bool()>& condition) { return runUntil(condition, 60'000); }

    // Paths are compared whole, so a request to generations/variations does not count as one to
    // generations. The count covers everything recorded so far, and callers subtract an earlier
    // count.
    int requests(const QString& path) const
    {
        int count = 0;
        for (const auto& record : server.records()) count += record.path == path ? 1 : 0;
        return count;
    }

    // Reports a failed step without leaving the caller, and hands the condition back so that steps
    // can be chained with && and ||. The caller itself must stop when it gets false.
    bool check(bool ok, const char* step)
    {
        if (!ok) ADD_FAILURE() << step << ": " << KitDriver::failureReason().toStdString() << " on " << screens().toStdString();
        return ok;
    }

    TextToImageBaseViewController* homeScreen() { return dynamic_cast<TextToImageBaseViewController*>(topMost()); }

    // Sends a generation of its own before the control under test is reached. The tests take their
    // starting count after the route, so this request is not charged to the press.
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
        // Waits for both pictures, since the batch route taps items 0 and 1. The null test stands
        // first because the lambda uses the pointer.
        if (!check(shown && waitFor([&] { return !shown->isLoading() && shown->photoGrid()->numberOfItems(0) == 2; }), "the picker"))
            return nullptr;
        shown->photoGrid()->layoutIfNeeded();
        return shown;
    }

    bool openLabLibrary()
    {
        // The button must be tappable before it is tapped: the lab may still be moving in when the
        // search first finds it.
        return check(waitFor([&] { return KitDriver::isTappable(KitDriver::findWidget(&window(), "libraryButton")); }), "the lab")
            && check(KitDriver::tap(&window(), QStringLiteral("libraryButton")), "the library");
    }

    // A prompt typed on the prompt sheet the fill and outpaint screens open.
    bool typeOnPromptSheet(const std::function<bool()>& open)
    {
        // The opening step is passed in because the two screens open the sheet from different
        // controls. Success also needs the sheet to be gone from the top, as the Generate button
        // to be pressed lies beneath it.
        if (!check(open(), "the prompt sheet")) return false;
        auto* sheet = waitForScreen<PromptViewController>();
        return check(sheet && KitDriver::typeText(sheet->promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")), "the prompt")
            && check(KitDriver::tap(sheet->doneButton()), "Done") && check(waitFor([&] { return topMost() != sheet; }), "the sheet closes");
    }

public:
    // The routes are public because the tables, which stand outside the class, take their
    // addresses. readTipOf is a helper with an argument and so cannot serve as a Route.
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
    QWidget* tryAgain();
    QWidget* fillMore();

private:
    // Shared with the server's record listener, which keeps a pointer of its own.
    std::shared_ptr<ReplyGate> m_gate = std::make_shared<ReplyGate>();
};

// Each test gets one row, one way of pressing and one gap; the shared fixture supplies the routes.
class TwoPresses : public RequestKeysRoad, public ::testing::WithParamInterface<std::tuple<Press, Way, Gap>> {};

QWidget* RequestKeysRoad::generate()
{
    // homeScreen gives null when another screen is on top, and the check then reports it instead
    // of a crash.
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
    // Searches afresh at each call, as the overlay appears some time after the press. Hidden
    // overlays are passed over, so the same lambda also tells when the tip has closed.
    const auto tip = [&]() -> HighlightTextualOverlay* {
        for (auto* overlay : window().findChildren<HighlightTextualOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    };
    if (!check(waitFor([&] { return tip() != nullptr; }), "the tip")) return nullptr;
    // The app's clock is moved on by the tip's reading time, so Escape comes after that time and
    // not during it.
    scope->advance(HighlightTextualOverlay::kReadTime);
    if (!check(KitDriver::pressKey(&window(), Qt::Key_Escape) && waitFor([&] { return !tip(); }), "the tip closed")) return nullptr;
    // The press that showed the tip is spent, so the next press of this button is the one that
    // starts a job.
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
    // Typing waits for both the picture in the view model and the return of the remix home; until
    // then the lab's screens may still cover the prompt field.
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
    // The picture's rectangle has no useful width until the picture is laid out, and the stroke
    // below is placed from its centre.
    if (!check(waitFor([&] { return mask->imageRect().width() > 10; }), "the picture")) return nullptr;
    const QRectF shown = mask->imageRect();
    // Paints a level stroke of 60 across the middle, from 30 left of the centre to 30 right of it,
    // so that there is a masked area to fill.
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
    // The prompt is typed before the button is handed over, by the same sheet as in the fill
    // route.
    if (!typeOnPromptSheet([&] { return KitDriver::tap(screen->view(), QStringLiteral("promptTextViewContainer")); })) return nullptr;
    return screen->aspectRatioVC().generateButton();
}

QWidget* RequestKeysRoad::upscale()
{
    TTIResultViewController* result = firstResult();
    CustomizeResultBottomSheetViewController* sheet = result ? customise(*result) : nullptr;
    // The pressed control is the setting's container inside the customise sheet, so the sheet must
    // stay open when the route returns.
    return sheet ? sheet->upscaleSettingView()->containerView() : nullptr;
}

QWidget* RequestKeysRoad::faceFix()
{
    const QImage face(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    // Queued before the first result is asked for, so that this generation is answered with the
    // fixture's face picture. Queued later, it would wait for some other request to the same path.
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
    // Selects both library pictures; with no picker the loop does not start and the route returns
    // null. The button returned confirms the selection, and the table expects one request to
    // follow it.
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
    // The terms are recognised as a screen other than the home that has an accept button. The
    // assignment inside the condition keeps the very screen that matched, and the tap then goes to
    // it.
    if (!check(waitFor([&] { return (terms = topMost()) != home && KitDriver::findWidget(terms->view(), "acceptBtn"); })
                        && KitDriver::tap(terms->view(), QStringLiteral("acceptBtn")),
                    "the terms"))
        return nullptr;
    auto* generator = waitForScreen<GeneratePromptViewController>();
    if (!check(generator && KitDriver::tap(generator->imageSelectView()), "the picture") || !openLabLibrary()) return nullptr;
    PhotoPickerViewController* picker = libraryPicker();
    // The photo's cell is itself the control here: picking a picture is what sends the request, so
    // the route stops short of tapping it.
    return picker ? static_cast<QWidget*>(picker->photoGrid()->cellForItem(IndexPath::forItem(0))) : nullptr;
}

QWidget* RequestKeysRoad::feedback()
{
    TTIResultViewController* result = firstResult();
    if (!result) return nullptr;
    Button* open = nullptr;
    // Several buttons can carry this name, so one that can really be tapped is chosen; if more
    // than one can, the last found wins.
    for (auto* button : result->view()->findChildren<Button*>(QStringLiteral("feedbackBtn")))
        if (KitDriver::isTappable(button)) open = button;
    if (!check(open && KitDriver::tap(open), "the feedback button")) return nullptr;
    FeedbackViewController* sheet = nullptr;
    if (!check(waitFor([&] {
            // The sheet is looked up as the result's presented controller, and its entry must be
            // over before its buttons are used.
            sheet = qobject_cast<FeedbackViewController*>(result->presentedViewController());
            return sheet && !sheet->isBeingPresented();
        }) && KitDriver::tap(sheet->tDownBtn()),
                    "the feedback sheet"))
        return nullptr;
    // The option is waited for after the thumb button is tapped, and chosen before Submit is
    // handed to the test.
    if (!check(waitFor([&] { return KitDriver::isTappable(sheet->optTwo()); }) && KitDriver::tap(sheet->optTwo()), "an option"))
        return nullptr;
    return sheet->submitBtn();
}

QWidget* RequestKeysRoad::tryAgain()
{
    TTIResultViewController* result = firstResult();
    QWidget* more = result ? readTipOf(result->generateMoreButton()) : nullptr;
    if (!more) return nullptr;
    // The next run fails as the service's own failure does: the dialog offers to try again.
    standin::Reply failure;
    failure.status = 500;
    // The failure is queued only after the first result is in, otherwise that generation would
    // take it. Generate More then uses it up, so the press on the dialog's button gets the
    // server's usual answer.
    server.enqueue(QStringLiteral("/v1/ornivel/ios/generations"), failure);
    if (!check(KitDriver::tap(more), "Generate More")) return nullptr;
    DialogViewController* dialog = nullptr;
    if (!check(waitFor([&] {
            dialog = qobject_cast<DialogViewController*>(topMost());
            return dialog && !dialog->isBeingPresented() && KitDriver::isTappable(dialog->primaryBtn());
        }), "the failure dialog"))
        return nullptr;
    // The failed request was recorded before the dialog appeared, so it is part of the starting
    // count and only the retry is counted.
    return dialog->primaryBtn();
}

QWidget* RequestKeysRoad::fillMore()
{
    QWidget* generate = fill();
    if (!generate || !check(KitDriver::tap(generate), "Generate")) return nullptr;
    SingleImageResultViewController* result = nullptr;
    // Waits for the first fill to finish, so that its three requests fall before the starting
    // count and Generate More is ready for a new run.
    if (!check(waitFor([&] {
            result = dynamic_cast<SingleImageResultViewController*>(topMost());
            return result && !result->viewModel->isProcessing.value() && KitDriver::isTappable(result->imageResultsVC().generateMoreButton());
        }), "the fill result"))
        return nullptr;
    return result->imageResultsVC().generateMoreButton();
}

// Whether the job of the screen on top has ended: a result screen's request, or the fill and
// outpaint result's run.
bool jobOver(ViewController* top)
{
    // The screen's type decides where the state is read. Any other screen on top, or a result
    // without its view model, counts as not over, so a caller that polls simply keeps waiting.
    if (auto* result = dynamic_cast<ResultScreenCore*>(top)) return !result->isJobUnderWay();
    if (auto* single = dynamic_cast<SingleImageResultViewController*>(top)) return single->viewModel && !single->viewModel->isProcessing.value();
    return false;
}

TEST_P(TwoPresses, SendOneJob)
{
    const Press& job = std::get<0>(GetParam());
    const Way way = std::get<1>(GetParam());
    const Gap gap = std::get<2>(GetParam());
    QWidget* button = (this->*job.route)();
    ASSERT_TRUE(button) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(button); })) << KitDriver::failureReason().toStdString();
    const QString path = QString::fromLatin1(job.path);
    // Counted after the route, which for a row such as GenerateMore has already used the same path
    // for its first result.
    const int before = requests(path);

    // With animations on, a transition started by the first press takes app time and can still be
    // running when the second press comes.
    Animation::setEnabled(true);
    button->setFocus(Qt::TabFocusReason);
    // Without the focus, Return and Space would go elsewhere and the test would pass or fail for
    // the wrong reason, so it stops here.
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Held only now: the route's own requests to this path had to be answered for the control to
    // be reached at all.
    gate().hold(path);
    pressTwice(button, way, gap);
    // The replies are let go before the count is awaited, since a job under way may need them to
    // go on.
    gate().open();
    EXPECT_TRUE(waitFor([&] { return requests(path) >= before + job.perJob; })) << screens().toStdString();
    // A second job, had one gone out, arrives in this time.
    pass(1.5);
    // The wait above accepts this number or more; after the extra time it must match exactly. For
    // Fill that means 3 requests, where a second job would bring 6.
    EXPECT_EQ(requests(path) - before, job.perJob) << screens().toStdString();
    // Nothing of the screens has left the window to show as a window of its own.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top != &window() && top->isVisible() && !top->inherits("QTipLabel"))
            << top->metaObject()->className() << " " << top->objectName().toStdString();
}

// Several rows share a path, which is harmless because each test looks only at the increase. Fill,
// Outpaint and FillMore make three requests per job, so a change in how many they send must be
// followed here.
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
    {"TryAgain", "/v1/ornivel/ios/generations", 1, &RequestKeysRoad::tryAgain},
    {"FillMore", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::fillMore},
};

// Thirteen rows, four ways and two gaps give 104 tests.
INSTANTIATE_TEST_SUITE_P(Buttons, TwoPresses,
                         ::testing::Combine(::testing::ValuesIn(kPresses),
                                            ::testing::Values(Way::Click, Way::Return, Way::Space, Way::Press),
                                            ::testing::Values(Gap::Quick, Gap::Busy)),
                         [](const auto& info) {
                             // Builds names such as Generate_Click_40ms; all three parts are
                             // needed to keep them unique.
                             return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param))
                                  + (std::get<2>(info.param) == Gap::Quick ? "_40ms" : "_Held300ms");
                         });

// A control pressed as soon as its job has ended, the app's clock standing still from the first
// press on: the next job goes out at once. A result's own action ends its job when the picture is
// in; a control that pushed a result screen, once that result is in and its screen is back.
class PressAfterTheEnd : public RequestKeysRoad, public ::testing::WithParamInterface<std::tuple<Press, Way>> {};

// Runs two rounds of press, request, result and return to the control. No step moves the app's
// clock, so a control that waited for a timer before taking a new press would never send the
// second job.
TEST_P(PressAfterTheEnd, SendsTheNextJobAtOnce)
{
    const Press& job = std::get<0>(GetParam());
    const Way way = std::get<1>(GetParam());
    QWidget* button = (this->*job.route)();
    ASSERT_TRUE(button) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(button); })) << KitDriver::failureReason().toStdString();
    // The screen to come back to, held by a guarded pointer that turns null if the screen is
    // destroyed.
    QPointer<ViewController> origin = topMost();
    const QString path = QString::fromLatin1(job.path);
    const int before = requests(path);
    // The job being over is not enough: while a transition runs, the way back cannot start
    // cleanly.
    const auto resultIn = [&] { return jobOver(topMost()) && !window().presentationStack().isTransitioning(); };
    for (int round = 1; round <= 2; ++round) {
        button->setFocus(Qt::TabFocusReason);
        press(button, way);
        // The request is awaited before the result, because a result screen that is itself the
        // origin reads as over until the new job begins. For Fill, starting from 0, the targets
        // are 3 and then 6.
        ASSERT_TRUE(settleWithClockStill([&] { return requests(path) >= before + round * job.perJob; }))
            << "job " << round << " on " << screens().toStdString();
        ASSERT_TRUE(settleWithClockStill(resultIn)) << "job " << round << " ended, on " << screens().toStdString();
        // After the second job nothing more is pressed, so there is no need to go back.
        if (round == 2) break;
        // Back to the control as Back would bring it, at once.
        if (NavigationController* navigation = origin && topMost() != origin ? origin->navigationController() : nullptr) {
            // The navigation controller can pop only to a controller on its own stack, so the loop
            // climbs from the origin to the ancestor directly under it. When the origin is on the
            // stack itself, the loop does not run.
            ViewController* held = origin; // the home's tab, inside the controller the stack holds
            while (held->parentViewController() && held->parentViewController() != navigation) held = held->parentViewController();
            // Popped without animation, as the clock stands still and an animated return would
            // depend on it.
            navigation->popToViewController(held, false);
        }
        ASSERT_TRUE(settleWithClockStill([&] { return topMost() == origin && KitDriver::isTappable(button); })) << screens().toStdString();
    }
    // The waits accept a surplus, so the exact total is checked last: two jobs and no more, 6
    // requests for Fill.
    EXPECT_EQ(requests(path) - before, 2 * job.perJob);
}

// A row fits here only if its job ends on a screen jobOver knows, and if the control can be
// reached again afterwards by popping back or by staying where it is.
const Press kAfterTheEnd[] = {
    {"GenerateMore", "/v1/ornivel/ios/generations", 1, &RequestKeysRoad::generateMore},
    {"Variation", "/v1/ornivel/ios/generations/variations", 1, &RequestKeysRoad::variate},
    {"Generate", "/v1/ornivel/ios/generations", 1, &RequestKeysRoad::generate},
    {"Remix", "/v1/ornivel/ios/edits/remix", 1, &RequestKeysRoad::remix},
    {"Fill", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::fill},
    {"Outpaint", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::outpaint},
    {"FillMore", "/v1/ornivel/ios/edits/inpaint", 3, &RequestKeysRoad::fillMore},
};

// Seven rows and four ways give 28 tests; there is no gap to vary, as each press waits for the job
// before it.
INSTANTIATE_TEST_SUITE_P(Buttons, PressAfterTheEnd,
                         ::testing::Combine(::testing::ValuesIn(kAfterTheEnd),
                                            ::testing::Values(Way::Click, Way::Return, Way::Space, Way::Press)),
                         [](const auto& info) {
                             // Gives names such as Fill_Space.
                             return std::string(std::get<0>(info.param).name) + "_" + nameOf(std::get<1>(info.param));
                         });

} // namespace
