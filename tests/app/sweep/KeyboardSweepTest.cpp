/*
 * Takes the app from whatever state it is in to one screen at a time and hands that screen to
 * sweep(), with one test for each screen or half of a screen. A road is a method that returns the
 * screen it reached, or nullptr as soon as a tap or a wait on the way fails, so roads can be
 * chained and a failure passes through. The roads of ScreenSweep start at home(), directly or
 * through another road, which undoes what earlier presses left behind. They then tap, wait for the
 * next screen to land, and tap again, because a tap made during a transition may miss its control.
 * The last tests need no such road and use the base fixture's tool() instead.
 */
#include "tests/app/sweep/KeyboardSweep.h"

#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "features/blocks/prompt/history/PromptHistoryViewController.h"
#include "features/blocks/prompt/inspirations/InspirationView.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/blocks/results/BulkSaveIntroViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/tools/ToolsView.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Button.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "platform/kit/lists/TableView.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The roads to each screen, each from wherever the last press left the app: back to the home tab
// with nothing over it first, then the taps a person makes.
class ScreenSweep : public KeyboardSweep {
protected:
    // Polls until neither the presentation stack nor the home navigation is moving and stops() has
    // something in it. A missing home navigation counts as not moving. Some callers ignore the
    // result and use this only to let things settle, while others end the road when it is false.
    bool idle()
    {
        return waitFor([&] {
            NavigationController* nav = homeNavigation();
            return !window().presentationStack().isTransitioning() && !(nav && nav->isTransitioning()) && !stops().isEmpty();
        }, 5'000);
    }

    // The home: the navigation presented over the splash screen, with the tabs at its root.
    NavigationController* homeNavigation()
    {
        // The home navigation is taken to be the bottom entry of the presentation stack. The
        // result is nullptr when nothing is presented or when that entry is not a
        // NavigationController, so callers check it before use.
        const auto shown = window().presentationStack().presentedControllers();
        return shown.isEmpty() ? nullptr : dynamic_cast<NavigationController*>(shown.first());
    }

    bool toHome()
    {
        // Each pass removes one kind of cover, outermost first, then starts over and looks at the
        // app afresh. With a sheet over a pushed screen, the first pass dismisses the sheet, the
        // second pops to the root, and a later one finds the home tab or selects it. Twelve passes
        // bound the loop, so a cover that will not go away ends in failure and not in a hang.
        for (int attempt = 0; attempt < 12; ++attempt) {
            idle();
            PresentationStack& stack = window().presentationStack();
            // Entry 0 is the home navigation and has to stay, so the work starts only when there
            // is a second entry. The dismissal is asked of the controller that presented entry 1,
            // without animation.
            if (const auto shown = stack.presentedControllers(); shown.size() > 1) {
                stack.dismissPresented(stack.presenterOf(shown.at(1)), false, {});
                continue;
            }
            NavigationController* nav = homeNavigation();
            QWidget* scope = window().keyboardScope();
            // A keyboard scope that is neither a presentation layer nor inside the navigation's
            // view belongs to something laid over the app outside the presentation stack.
            // Dismissing controllers would not reach it, so it is closed by itself.
            if (scope && !qobject_cast<PresentationLayer*>(scope) && nav && !KeyboardFocus::isWithin(scope, nav->view())) {
                closeOverlay(scope);
                continue;
            }
            if (nav && nav->viewControllers().size() > 1) {
                nav->popToRootViewController(false);
                continue;
            }
            // Success is reported only from here, where the home tab is on top and the app has
            // also settled. Selecting the tab on the next line does not return, so another pass
            // confirms that it took effect.
            if (dynamic_cast<TextToImageBaseViewController*>(topMost())) return idle();
            if (auto* tabs = nav ? dynamic_cast<TabBarController*>(nav->topViewController()) : nullptr) tabs->setSelectedIndex(0);
        }
        // The last pass may itself have brought the home tab up, with no pass left to notice it.
        return dynamic_cast<TextToImageBaseViewController*>(topMost()) != nullptr;
    }

    // Taps the control of this name once it takes taps.
    bool tapNamed(const QString& name)
    {
        // The widget is looked up again on each poll, since the one with this name may appear late
        // or be replaced by a new one. The wait's own result is not used: found keeps the last
        // lookup, and the result of the tap decides.
        QWidget* found = nullptr;
        waitFor([&] { return KitDriver::isTappable(found = KitDriver::findWidget(&window(), name)); }, 10'000);
        return KitDriver::tap(found);
    }

    // Waits for a screen of type T to be on show and finished arriving, so that the next tap meets
    // a still screen. The limits add up: 20'000 for the screen, 10'000 for its presentation and
    // 5'000 in idle(), so a road may spend 35'000 here. Only the first two can make it return
    // nullptr.
    template <typename T>
    T* landed()
    {
        T* screen = waitForScreen<T>(20'000);
        if (!screen || !waitFor([&] { return !screen->isBeingPresented() && !window().presentationStack().isTransitioning(); }, 10'000))
            return nullptr;
        idle();
        return screen;
    }

    // Returns the first child of type T that takes taps at this moment, passing over those that
    // exist in the view but cannot be tapped. It does not wait, so the screen has to have settled
    // before the call.
    template <typename T>
    T* onShow(ViewController* screen, const QString& name = {})
    {
        for (T* found : screen->view()->findChildren<T*>(name))
            if (KitDriver::isTappable(found)) return found;
        return nullptr;
    }

    // The home tab with its prompt box empty, as it comes (a press may have put a prompt in).
    TextToImageBaseViewController* home()
    {
        if (!toHome()) return nullptr;
        // The clear button is tapped only when it takes taps; otherwise the prompt box is left as
        // it is and the road goes on. Without this step a prompt left by an earlier press would
        // change which controls the home tab shows, the history button among them.
        QWidget* clear = KitDriver::findWidget(&window(), QStringLiteral("cleaBtn"));
        if (KitDriver::isTappable(clear) && KitDriver::tap(clear)) idle();
        return dynamic_cast<TextToImageBaseViewController*>(topMost());
    }

    ViewController* tools()
    {
        return home() && tapNamed(QStringLiteral("tabBarItem1")) ? landed<ToolsViewController>() : nullptr;
    }

    // Serves screens that are one tap from the home tab: name is the control to tap and T the
    // screen that must land.
    template <typename T>
    ViewController* fromHome(const QString& name)
    {
        return home() && tapNamed(name) ? landed<T>() : nullptr;
    }

    // The menu has to land before its row is tapped. The page's type differs from row to row, so
    // arrival is judged by the menu no longer being on top, and whatever is there then is
    // returned.
    ViewController* fromSideMenu(const QString& row)
    {
        if (!home() || !tapNamed(QStringLiteral("sideMenuButton")) || !landed<SideMenu>() || !tapNamed(row)) return nullptr;
        waitFor([&] { return !dynamic_cast<SideMenu*>(topMost()); });
        idle();
        return topMost();
    }

    ViewController* inspiration()
    {
        TextToImageBaseViewController* screen = home();
        if (!screen) return nullptr;
        CollectionView* strip = screen->inspirationView()->inspirationCollectionView();
        // The strip may still be empty when the home tab lands. Each poll lays it out again,
        // checks that section 0 has an item before asking for item 0, and taps within the same
        // poll, so the wait ends with the first tap that works.
        const bool tapped = waitFor([&] {
            strip->layoutIfNeeded();
            return strip->numberOfItems(0) > 0 && KitDriver::tapItem(strip, IndexPath::forItem(0));
        }, 10'000);
        return tapped ? landed<InspirationViewController>() : nullptr;
    }

    ViewController* photoToPrompt()
    {
        TextToImageBaseViewController* screen = home();
        if (!screen || !KitDriver::tap(screen->ttiSingleViewController()->promptView()->generatePromptBtn())) return nullptr;
        // The terms of photo uploads come first, once.
        ViewController* top = nullptr;
        // Either of two screens may follow the tap, so the wait accepts both: the generator
        // itself, or another screen holding an acceptBtn. Comparing top with screen keeps the home
        // tab from being taken for the terms.
        waitFor([&] {
            top = topMost();
            return dynamic_cast<GeneratePromptViewController*>(top) || (top != screen && KitDriver::findWidget(top->view(), "acceptBtn"));
        }, 10'000);
        if (top && !dynamic_cast<GeneratePromptViewController*>(top)) {
            // The terms may still be sliding in when the wait above finds their button, so they
            // are left to settle before the tap.
            idle();
            if (!KitDriver::tap(top->view(), QStringLiteral("acceptBtn"))) return nullptr;
        }
        return landed<GeneratePromptViewController>();
    }

    // The remix home with a stock photo picked through the photo lab; the crop step when asked.
    ViewController* remixWithPicture(bool stopAtCrop = false)
    {
        // stockPhotos() returns a plain ViewController, so the cast gets the type back. A nullptr
        // from a failed road stays nullptr through the cast and ends this road too.
        auto* lab = dynamic_cast<GalleryViewController*>(stockPhotos());
        UnsplashViewController* stock = lab ? childOf<UnsplashViewController>(*lab) : nullptr;
        if (!stock || !KitDriver::tapItem(stock->imageCollectionView(), IndexPath::forItem(0))) return nullptr;
        auto* crop = landed<CropViewController>();
        // One return covers two cases: the crop screen that was asked for, and the nullptr of a
        // crop screen that never landed.
        if (!crop || stopAtCrop) return crop;
        if (!tapNamed(QStringLiteral("nextButton"))) return nullptr;
        // Until the panel shows the picture (a turn after the screen has it): swept before, the
        // upload it replaces would be taken for one of its controls.
        waitFor([&] {
            auto* remixHome = dynamic_cast<ImageRemixBaseViewController*>(topMost());
            return remixHome && remixHome->remixInput()->viewModel.image().has_value() &&
                   remixHome->remixInput()->imageImportView()->imageRemoveBtn()->isVisible();
        });
        return landed<ImageRemixBaseViewController>();
    }

    ViewController* remixResult()
    {
        // Builds on the remix with its picture already in, then adds the prompt text before
        // pressing Generate. Each step runs only if the one before it worked.
        auto* remixHome = dynamic_cast<ImageRemixBaseViewController*>(remixWithPicture());
        IRSingleViewController* remix = remixHome ? remixHome->remixInput() : nullptr;
        if (!remix || !KitDriver::typeText(remix->view(), QStringLiteral("promptTextView"), QStringLiteral("the same street in spring")) ||
            !KitDriver::tap(remix->generateButtonView()))
            return nullptr;
        return landed<IRResultViewController>();
    }

    // The number given to openTool() picks the tool: 1 leads to the fill editor, 3 to the outpaint
    // editor and 4 to the remix. The screen type that is waited for has to match the number, or
    // the road runs out its wait and fails.
    ViewController* fillEditor()
    {
        return home() && openTool(1) && idle() && openFirstSample({}) ? landed<GenerativeFillViewController>() : nullptr;
    }

    ViewController* outpaintEditor()
    {
        return home() && openTool(3) && idle() && openFirstSample({}) ? landed<OutpaintViewController>() : nullptr;
    }

    // The fill result: a stroke across the picture first, as Generate wants an area to fill.
    ViewController* fillResult()
    {
        GenerativeFillViewController* fill = paintedFillEditor();
        if (!fill || !KitDriver::tap(fill->photoEditorVC().textViewButton())) return nullptr;
        // The prompt is typed into a sheet over the editor, and the editor is back on top only
        // after the sheet's done button is tapped.
        auto* sheet = landed<PromptViewController>();
        if (!sheet || !KitDriver::typeText(sheet->promptCustomTextView()->promptTextView(), QStringLiteral("a red kite")) ||
            !KitDriver::tap(sheet->doneButton()))
            return nullptr;
        // Generate once it takes presses again: the editor's panel settles a while after the sheet.
        Button* generate = fill->photoEditorVC().generateButton();
        // The editor being on top is not enough: Generate must also be back in the tab order, or
        // tabTo() would have nothing to reach. It is then pressed with Return and not with a tap,
        // so this step goes by the keyboard alone.
        if (!waitFor([&] { return topMost() == fill && KeyboardFocus::tabOrder(window().keyboardScope()).contains(generate); }, 20'000)
            || !tabTo(generate) || !KitDriver::pressKey(&window(), Qt::Key_Return))
            return nullptr;
        auto* result = landed<SingleImageResultViewController>();
        // The result screen can land before it has a selected image. Waiting for one keeps the
        // sweep from starting on a screen whose content is still to come.
        return result && waitFor([&] { return result->currentlySelectedImage.has_value(); }) && idle() ? result : nullptr;
    }

    // No stroke or prompt is needed here: Generate is pressed on the editor as it opens. As with
    // the fill result, the road ends only once an image is selected.
    ViewController* outpaintResult()
    {
        auto* screen = dynamic_cast<OutpaintViewController*>(outpaintEditor());
        if (!screen || !KitDriver::tap(screen->aspectRatioVC().generateButton())) return nullptr;
        auto* result = landed<SingleImageResultViewController>();
        return result && waitFor([&] { return result->currentlySelectedImage.has_value(); }) && idle() ? result : nullptr;
    }

    // The base for other roads: the preview, the customise sheet, both save screens and the
    // dialogs over a result begin here, and so does the first filling of the prompt history. A
    // change to how it ends reaches all of them.
    ViewController* textToImageResult()
    {
        if (!home()) return nullptr;
        TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
        return result && idle() ? result : nullptr;
    }

    ViewController* preview()
    {
        ViewController* result = textToImageResult();
        // A result may hold several cards, and the first one that takes taps is opened.
        ResultsImageComponentView* card = result ? onShow<ResultsImageComponentView>(result) : nullptr;
        return card && KitDriver::tap(card->primaryImageView()) ? landed<SingleResultCollectionFullScreenImagePreviewViewController>() : nullptr;
    }

    ViewController* customise()
    {
        ViewController* result = textToImageResult();
        return result && KitDriver::tap(result->view(), QStringLiteral("leadingBottomButton")) ? landed<CustomizeResultBottomSheetViewController>()
                                                                                              : nullptr;
    }

    // The save screen. A count of taps on Save brings bulk save's introduction in its place,
    // once: closed by Escape as a person would, and Save tapped again.
    ViewController* save()
    {
        ViewController* result = textToImageResult();
        if (!result || !tapNamed(QStringLiteral("downloadItem"))) return nullptr;
        ViewController* top = nullptr;
        // Watches for both possible screens at once, so the road need not know whether the
        // introduction has already been shown. If neither comes in time, the last line still waits
        // for the save screen and returns nullptr when it stays away.
        waitFor([&] {
            top = topMost();
            return dynamic_cast<SaveViewController*>(top) || dynamic_cast<BulkSaveIntroViewController*>(top);
        }, 20'000);
        if (dynamic_cast<BulkSaveIntroViewController*>(top)) {
            if (!landed<BulkSaveIntroViewController>() || !KitDriver::pressKey(&window(), Qt::Key_Escape)) return nullptr;
            // Save lies under the introduction, so it is tapped again only once the same result
            // screen is back on top and settled.
            if (!waitFor([&] { return topMost() == result; }) || !idle() || !tapNamed(QStringLiteral("downloadItem"))) return nullptr;
        }
        return landed<SaveViewController>();
    }

    // The bulk-save sheet from a long press on Save: its introduction comes the first time only,
    // and its Got it goes on to the sheet.
    ViewController* bulkSave()
    {
        if (!textToImageResult()) return nullptr;
        QWidget* download = KitDriver::findWidget(&window(), QStringLiteral("downloadItem"));
        // The press is held at the middle of the button and is given the fixture's clock.
        if (!download || !KitDriver::longPress(download, QRectF(download->rect()).center(), 1.0, scope->clock())) return nullptr;
        ViewController* top = nullptr;
        waitFor([&] {
            top = topMost();
            return dynamic_cast<BulkSaveIntroViewController*>(top) || dynamic_cast<BulkSaveActionViewController*>(top);
        }, 10'000);
        // When the sheet comes directly, the whole condition is skipped. When the introduction
        // comes, it has to land before its button is tapped, and a failure of either step ends the
        // road.
        if (dynamic_cast<BulkSaveIntroViewController*>(top) && (!landed<BulkSaveIntroViewController>() || !tapNamed(QStringLiteral("gotItButton"))))
            return nullptr;
        return landed<BulkSaveActionViewController>();
    }

    ViewController* advanced()
    {
        TextToImageBaseViewController* screen = home();
        return screen && KitDriver::tap(screen->ttiSingleViewController()->advanceSettingView()) ? landed<TTIAdvanceFeatureViewController>()
                                                                                                : nullptr;
    }

    // Goes one screen further than advanced(), so the sheet it returns is cast back to its own
    // type to reach the button. The button pointer is checked too, as the sheet may not have one.
    ViewController* pins()
    {
        auto* sheet = dynamic_cast<TTIAdvanceFeatureViewController*>(advanced());
        return sheet && sheet->hamburgerButton && KitDriver::tap(sheet->hamburgerButton) ? landed<TTIAdvanceSettingsDescriptionViewController>()
                                                                                         : nullptr;
    }

    ViewController* savedNegativePrompts()
    {
        return advanced() && tapNamed(QStringLiteral("myListBtn")) ? landed<NegativePromptHistoryViewController>() : nullptr;
    }

    // The prompt history with a prompt in it: generated the first time, written again once a
    // press has deleted it.
    ViewController* promptHistory()
    {
        // The flag is set only after a generation has succeeded, so a failed one is tried again on
        // the next call. Later calls save the same text directly, which spares a whole generation,
        // and they do so without checking whether the earlier entry is still listed.
        if (!historyFilled) {
            if (!textToImageResult()) return nullptr;
            historyFilled = true;
        } else {
            PromptHistoryManager::shared().savePrompt(QStringLiteral("a lighthouse in a winter storm"));
        }
        // The history's button shows while the prompt box is empty.
        return home() && tapNamed(QStringLiteral("historyIcon")) ? landed<PromptHistoryViewController>() : nullptr;
    }

    // What a tap on this control of the screen brings over it, once it has come.
    ViewController* over(ViewController* under, QWidget* control)
    {
        // For screens whose type is not named here: anything other than under on top, with no
        // transition running, counts as arrived. A missing screen or control gives nullptr, so the
        // result of another road can be passed in unchecked.
        if (!under || !control || !KitDriver::tap(control)) return nullptr;
        if (!waitFor([&] { return topMost() != under && !window().presentationStack().isTransitioning(); }, 20'000)) return nullptr;
        idle();
        return topMost();
    }

    // What Escape brings over the screen (the question before its work is dropped).
    ViewController* overByEscape(ViewController* under)
    {
        // Works as over() does, but the key goes to the window and not to a control, so under must
        // already be the screen that answers Escape.
        if (!under || !KitDriver::pressKey(&window(), Qt::Key_Escape)) return nullptr;
        if (!waitFor([&] { return topMost() != under && !window().presentationStack().isTransitioning(); }, 20'000)) return nullptr;
        idle();
        return topMost();
    }

    // Looks the control up once, without waiting, so the control must already exist when the
    // screen is handed in. With no screen there is no lookup either, which stops a control of the
    // same name elsewhere from being used.
    ViewController* overNamed(ViewController* under, const QString& name)
    {
        return under ? over(under, KitDriver::findWidget(&window(), name)) : nullptr;
    }

    // The fill editor with a stroke painted on its picture, so that it has work to lose.
    GenerativeFillViewController* paintedFillEditor()
    {
        auto* fill = dynamic_cast<GenerativeFillViewController*>(fillEditor());
        ZoomableMaskView* canvas = fill ? fill->zoomingMaskView() : nullptr;
        // The editor can be on show before its picture is laid out. A stroke worked out from an
        // empty rectangle would have no length, so the road waits for a width above 10 first.
        if (!canvas || !idle() || !waitFor([&] { return canvas->imageRect().width() > 10; })) return nullptr;
        const QRectF shown = canvas->imageRect();
        const double row = shown.center().y();
        // The stroke runs level through the middle of the picture, from 30% to 70% of its width,
        // which keeps both ends on the picture. With a left edge at 100 and a width of 400 it goes
        // from x 220 to x 380.
        if (!KitDriver::drag(canvas, {shown.left() + shown.width() * 0.3, row}, {shown.left() + shown.width() * 0.7, row})) return nullptr;
        return idle() ? fill : nullptr;
    }

    // The photo lab over the remix home, on its stock photos with a search's results in.
    ViewController* stockPhotos()
    {
        if (!home() || !openTool(4) || !idle()) return nullptr;
        auto* remixHome = landed<ImageRemixBaseViewController>();
        IRSingleViewController* remix = remixHome ? remixHome->remixInput() : nullptr;
        if (!remix || !KitDriver::tap(remix->imageImportView()->uploadBtn())) return nullptr;
        auto* lab = landed<GalleryViewController>();
        // The lab is returned only once the search has worked and the app has settled, because
        // remixWithPicture() taps the first photo straight away.
        return lab && searchStockPhotos(*lab) && idle() ? lab : nullptr;
    }

    // Lasts for one test: GoogleTest builds a new fixture object for each, so the first road of
    // every test generates, and the later ones in the same sweep do not.
    bool historyFilled = false;
};

TEST_F(ScreenSweep, TheHomeTabFirstHalf)
{
    // The home tab is swept in two tests that share one road and differ only in the part they
    // take. Other screens split this way follow the same pattern, and both halves must keep the
    // same road to cover one screen between them.
    sweep([this] { return home(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheHomeTabSecondHalf)
{
    sweep([this] { return home(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, TheToolsTab)
{
    sweep([this] { return tools(); });
}

TEST_F(ScreenSweep, TheTutorials)
{
    sweep([this] { return fromHome<TutorialsViewController>(QStringLiteral("tutorialInfoButton")); });
}

TEST_F(ScreenSweep, TheInspirationSheet)
{
    sweep([this] { return inspiration(); });
}

TEST_F(ScreenSweep, TheInspirationGrid)
{
    sweep([this] {
        TextToImageBaseViewController* screen = home();
        // The button may lie outside the visible part of the home tab, so it is scrolled into view
        // first, and the tap is then retried until it works. The scroll runs only when home() gave
        // a screen.
        if (screen) KeyboardFocus::scrollIntoView(screen->inspirationView()->seeAllButton());
        const bool tapped = screen && waitFor([&] { return KitDriver::tap(screen->inspirationView()->seeAllButton()); }, 5'000);
        return tapped && waitFor([&] { return topMost() != screen; }, 10'000) && idle() ? topMost() : nullptr;
    });
}

TEST_F(ScreenSweep, TheToolsSeeAll)
{
    sweep([this] {
        TextToImageBaseViewController* screen = home();
        // Any screen other than the home tab counts as the destination, so this test does not
        // depend on the type of the list that opens.
        const bool tapped = screen && KitDriver::tap(screen->toolsView()->seeAllButton());
        return tapped && waitFor([&] { return topMost() != screen; }, 10'000) && idle() ? topMost() : nullptr;
    });
}

TEST_F(ScreenSweep, PhotoToPrompt)
{
    sweep([this] { return photoToPrompt(); });
}

TEST_F(ScreenSweep, TheRemixWithAPicture)
{
    sweep([this] { return remixWithPicture(); });
}

TEST_F(ScreenSweep, TheCrop)
{
    sweep([this] { return remixWithPicture(true); });
}

TEST_F(ScreenSweep, TheFillEditor)
{
    sweep([this] { return fillEditor(); });
}

TEST_F(ScreenSweep, TheOutpaintEditor)
{
    sweep([this] { return outpaintEditor(); });
}

TEST_F(ScreenSweep, TheTextToImageResultFirstHalf)
{
    sweep([this] { return textToImageResult(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheTextToImageResultSecondHalf)
{
    sweep([this] { return textToImageResult(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, TheRemixResultFirstHalf)
{
    sweep([this] { return remixResult(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheRemixResultSecondHalf)
{
    sweep([this] { return remixResult(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, TheFillResultFirstHalf)
{
    sweep([this] { return fillResult(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheFillResultSecondHalf)
{
    sweep([this] { return fillResult(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, TheOutpaintResultFirstHalf)
{
    sweep([this] { return outpaintResult(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheOutpaintResultSecondHalf)
{
    sweep([this] { return outpaintResult(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, TheFullScreenPreview)
{
    sweep([this] { return preview(); });
}

TEST_F(ScreenSweep, TheCustomiseSheet)
{
    sweep([this] { return customise(); });
}

TEST_F(ScreenSweep, TheSaveScreen)
{
    sweep([this] { return save(); });
}

TEST_F(ScreenSweep, TheBulkSaveSheet)
{
    sweep([this] { return bulkSave(); });
}

TEST_F(ScreenSweep, TheAdvancedSettingsFirstHalf)
{
    sweep([this] { return advanced(); }, Part::FirstHalf);
}

TEST_F(ScreenSweep, TheAdvancedSettingsSecondHalf)
{
    sweep([this] { return advanced(); }, Part::SecondHalf);
}

TEST_F(ScreenSweep, ThePinsPage)
{
    sweep([this] { return pins(); });
}

TEST_F(ScreenSweep, TheSavedNegativePrompts)
{
    sweep([this] { return savedNegativePrompts(); });
}

TEST_F(ScreenSweep, ThePromptHistory)
{
    // Part::Whole is written out only to reach the third argument. That function is true just when
    // the screen is the prompt history and its list is empty; a nullptr or a screen of another
    // type fails the cast and gives false.
    sweep([this] { return promptHistory(); }, Part::Whole, [](ViewController* screen) {
        auto* history = dynamic_cast<PromptHistoryViewController*>(screen);
        return history && history->viewModel().allPrompts.value().isEmpty();
    });
}

TEST_F(ScreenSweep, TheSideMenu)
{
    sweep([this] { return home() && tapNamed(QStringLiteral("sideMenuButton")) ? landed<SideMenu>() : nullptr; });
}

TEST_F(ScreenSweep, TheStockPhotos)
{
    sweep([this] { return stockPhotos(); });
}

TEST_F(ScreenSweep, ThePromptSheet)
{
    sweep([this] {
        // Stops at the sheet that fillResult() passes through, and needs no stroke, since the
        // prompt can be opened on an untouched picture.
        auto* fill = dynamic_cast<GenerativeFillViewController*>(fillEditor());
        return fill ? over(fill, fill->photoEditorVC().textViewButton()) : nullptr;
    });
}

TEST_F(ScreenSweep, TheDiscardResultsDialog)
{
    sweep([this] { return overByEscape(textToImageResult()); });
}

TEST_F(ScreenSweep, TheDiscardChangesDialog)
{
    sweep([this] {
        // The painted editor is used and not fillEditor(), because the question comes up only when
        // there is a change to drop.
        GenerativeFillViewController* fill = paintedFillEditor();
        return overByEscape(fill);
    });
}

TEST_F(ScreenSweep, TheFeedbackSheet)
{
    sweep([this] {
        ViewController* result = textToImageResult();
        return overNamed(result, QStringLiteral("feedbackBtn"));
    });
}

TEST_F(ScreenSweep, TheShareSheet)
{
    // save() runs in full before overNamed() looks for the button, so the lookup happens with the
    // save screen already landed.
    sweep([this] { return overNamed(save(), QStringLiteral("shareBtn")); });
}

// The side menu's pages, each by its row.
class SideMenuPageSweep : public ScreenSweep, public ::testing::WithParamInterface<const char*> {};

TEST_P(SideMenuPageSweep, ThePage)
{
    // The parameter is the widget name of the row, so a renamed row in the menu has to be renamed
    // in the list below as well.
    sweep([this] { return fromSideMenu(QString::fromLatin1(GetParam())); });
}

// Each string is both the row to tap and the end of the test's name, as in
// Rows/SideMenuPageSweep.ThePage/languageView. GoogleTest accepts only letters, digits and
// underscores there and wants no name twice, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, SideMenuPageSweep, ::testing::Values("whatsNewView", "languageView", "imageSettingsView", "appThemeView", "legalView", "helpView"),
                         [](const auto& info) { return std::string(info.param); });

// This test and those after it use the base fixture, so home() and the other roads above are not
// available to them. The numbers 1, 3 and 4 stand for the same tools as in openTool() above.
TEST_F(KeyboardSweep, TheFillHome)
{
    sweep([this] { return tool(1); });
}

TEST_F(KeyboardSweep, TheOutpaintHome)
{
    sweep([this] { return tool(3); });
}

TEST_F(KeyboardSweep, TheRemixHome)
{
    sweep([this] { return tool(4); });
}

TEST_F(KeyboardSweep, TheBatchUpscaleHome)
{
    sweep([this] { return tool(5); });
}

} // namespace
