// Where the keys are after an action, screens animating as they do for a person: on the control
// a keyboard user presses next, with its ring, never on a screen's whole view or the window.
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/TableView.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/app/roads/KeyboardRoadFixture.h"
#include "ui/controls/GenerateButtonView.h"
#include "platform/kit/views/ImageView.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <optional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A returning user's home, the screens animating on the manual clock.
class FocusAfterActions : public KeyboardRoad {
protected:
    FocusAfterActions() { animated = true; }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KeyboardRoad::SetUp());
        ASSERT_TRUE(settled(home)) << screens().toStdString();
    }

    // The control has the keys and its ring shows round it.
    void expectKeysOn(QWidget* control, const char* after)
    {
        ASSERT_TRUE(control) << after;
        waitFor([&] { return focused() == control && window().focusRing()->target() == control; }, 3000);
        EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(control).toStdString()) << after << " (" << screens().toStdString() << ")";
        EXPECT_EQ(window().focusRing()->target(), control) << after;
        EXPECT_TRUE(window().focusRing()->isVisible()) << after;
    }
    // A prompt typed on the home and Generate pressed by keys: the result screen once it shows its
    // picture, or null.
    TTIResultViewController* generateByKeys(const QString& prompt)
    {
        if (!KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt)) {
            ADD_FAILURE() << KitDriver::failureReason().toStdString();
            return nullptr;
        }
        if (!tabTo(input->generateButtonView()) || !KitDriver::pressKey(&window(), Qt::Key_Return)) {
            ADD_FAILURE() << "Generate by keys: " << nameOf(focused()).toStdString();
            return nullptr;
        }
        auto* result = waitForScreen<TTIResultViewController>();
        const bool shown = result && waitFor([&] {
            return result->collectionsComponent().allCollectionImages().size() == 1 && settled(result);
        });
        return shown ? result : nullptr;
    }
    // The fill or outpaint tool's home, once it has come in, and its first sample.
    bool openSample(qint64 tool)
    {
        return openTool(tool) && settled(topMost()) && openFirstSample(QStringLiteral("focus_sample_home"));
    }
    bool settled(ViewController* screen)
    {
        return waitFor([&] {
            return topMost() == screen && screen->appearanceState() == ViewController::AppearanceState::Appeared &&
                   !window().presentationStack().isTransitioning();
        });
    }
};

// The screens whose bar's download item opens the save screen.
enum class ShareOpener { TextToImageResult, FillEditor, OutpaintEditor };

void PrintTo(ShareOpener opener, std::ostream* out)
{
    *out << (opener == ShareOpener::TextToImageResult ? "the text-to-image result"
             : opener == ShareOpener::FillEditor    ? "the fill editor"
                                                    : "the outpaint editor");
}

class EscapeOnTheShareScreen : public FocusAfterActions, public ::testing::WithParamInterface<ShareOpener> {
protected:
    // The opener on show, settled; its download item.
    QWidget* open()
    {
        ViewController* screen = nullptr;
        switch (GetParam()) {
        case ShareOpener::TextToImageResult:
            screen = generateByKeys(QStringLiteral("a lighthouse in a winter storm"));
            break;
        case ShareOpener::FillEditor:
            if (openSample(1)) screen = waitForScreen<GenerativeFillViewController>();
            break;
        case ShareOpener::OutpaintEditor:
            if (openSample(3)) screen = waitForScreen<OutpaintViewController>();
            break;
        }
        return screen && settled(screen) ? KitDriver::find(&window(), QStringLiteral("downloadItem")) : nullptr;
    }
};

// Escape on the save screen (the download item's share screen): back on the screen that opened
// it, the keys are on the download item again, ring and all.
TEST_P(EscapeOnTheShareScreen, GivesTheKeysBackToTheDownloadItem)
{
    QWidget* download = open();
    ASSERT_TRUE(download) << screens().toStdString();
    ViewController* opener = topMost();
    ASSERT_TRUE(tabTo(download)) << nameOf(focused()).toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    auto* save = waitForScreen<SaveViewController>();
    ASSERT_TRUE(save && settled(save)) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(settled(opener)) << screens().toStdString();
    expectKeysOn(KitDriver::find(&window(), QStringLiteral("downloadItem")), "Escape on the share screen");
}

INSTANTIATE_TEST_SUITE_P(Openers, EscapeOnTheShareScreen,
                         ::testing::Values(ShareOpener::TextToImageResult, ShareOpener::FillEditor, ShareOpener::OutpaintEditor),
                         [](const auto& info) {
                             switch (info.param) {
                             case ShareOpener::TextToImageResult: return std::string("TextToImageResult");
                             case ShareOpener::FillEditor: return std::string("FillEditor");
                             case ShareOpener::OutpaintEditor: return std::string("OutpaintEditor");
                             }
                             return std::string();
                         });

// The controls that open a screen of their own through a wait (a picture downloaded first, the
// screen disabled meanwhile) or through the photo lab, pressed by Return or by a screen reader's
// Press while the keys rest on another control: Escape on what they opened gives the keys back
// to them, never to the bar's Back.
enum class Opener { StockPhoto, FillSamplePicture };
enum class PressedBy { Return, ScreenReader };
struct OpenerRoad {
    Opener opener;
    PressedBy by;
};

void PrintTo(const OpenerRoad& road, std::ostream* out)
{
    *out << (road.opener == Opener::StockPhoto ? "a stock photo" : "a sample of the fill home") << " pressed by "
         << (road.by == PressedBy::Return ? "Return" : "a screen reader's Press");
}

class EscapeBackToTheOpener : public FocusAfterActions, public ::testing::WithParamInterface<OpenerRoad> {
protected:
    // The control itself where it is a stop, else the stop inside it.
    QWidget* stopIn(QWidget* control)
    {
        for (QWidget* stop : KeyboardFocus::tabOrder(window().keyboardScope()))
            if (stop == control || (control && control->isAncestorOf(stop))) return stop;
        return nullptr;
    }
    // The opener on show, on a settled screen.
    QWidget* reach()
    {
        if (GetParam().opener == Opener::StockPhoto) {
            if (!openTool(4)) return nullptr;
            auto* remixHome = waitForScreen<ImageRemixBaseViewController>();
            if (!remixHome || !settled(remixHome)) return nullptr;
            if (!KitDriver::tap(remixHome->remixInput()->imageImportView()->uploadBtn())) return nullptr;
            auto* lab = waitForScreen<GalleryViewController>();
            UnsplashViewController* stock = lab && settled(lab) ? searchStockPhotos(*lab) : nullptr;
            if (!stock || !settled(topMost())) return nullptr;
            stock->imageCollectionView()->layoutIfNeeded();
            return stopIn(stock->imageCollectionView()->cellForItem(IndexPath::forItem(1)));
        }
        if (!openTool(1)) return nullptr;
        auto* fill = waitForScreen<GenerativeFillHomeViewController>();
        QWidget* picture = nullptr;
        const bool shown = fill && settled(fill) && waitFor([&] {
            fill->collectionView()->layoutIfNeeded();
            CollectionView* grid = fill->collectionView();
            auto* cell = grid->numberOfSections() > 1 ? qobject_cast<GifCollectionViewCell*>(grid->cellForItem(IndexPath::forItem(0, 1))) : nullptr;
            return cell && (picture = stopIn(cell->gifImageView()));
        });
        return shown ? picture : nullptr;
    }
};

TEST_P(EscapeBackToTheOpener, GivesTheKeysBackToTheControlPressed)
{
    QWidget* opener = reach();
    ASSERT_TRUE(opener) << KitDriver::failureReason().toStdString() << " " << screens().toStdString();
    const QString openerName = nameOf(opener);
    ViewController* screen = topMost();
    // The keys rest on the first control on top (not by Tab, which would scroll the opener's list
    // and draw its cell for another item).
    QWidget* resting = KeyboardFocus::firstControl(window().keyboardScope());
    ASSERT_TRUE(resting && resting != opener);
    resting->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Shift));
    if (GetParam().by == PressedBy::Return) {
        ASSERT_TRUE(tabTo(opener)) << nameOf(focused()).toStdString();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
    } else {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(opener);
        ASSERT_TRUE(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    ViewController* opened = nullptr;
    ASSERT_TRUE(waitFor([&] { return (opened = topMost()) != screen && opened && settled(opened); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(settled(screen)) << screens().toStdString();
    waitFor([&] { return nameOf(focused()) == openerName && window().focusRing()->target() == focused(); }, 3000);
    EXPECT_EQ(nameOf(focused()).toStdString(), openerName.toStdString()) << screens().toStdString();
    EXPECT_EQ(window().focusRing()->target(), focused()) << "with its ring";
}

INSTANTIATE_TEST_SUITE_P(Openers, EscapeBackToTheOpener,
                         ::testing::Values(OpenerRoad{Opener::StockPhoto, PressedBy::Return}, OpenerRoad{Opener::StockPhoto, PressedBy::ScreenReader},
                                           OpenerRoad{Opener::FillSamplePicture, PressedBy::Return},
                                           OpenerRoad{Opener::FillSamplePicture, PressedBy::ScreenReader}),
                         [](const auto& info) {
                             return std::string(info.param.opener == Opener::StockPhoto ? "StockPhoto" : "FillSamplePicture") +
                                    (info.param.by == PressedBy::Return ? "ByReturn" : "ByPress");
                         });

// A control pressed on the remix and text-to-image roads, and what follows: what it opened
// closed by Escape, a picture picked in the photo lab it opened, nothing more (it went away by
// itself), or the question it raised answered Discard. The keys end on the control named, its
// ring round it unless a click pressed it.
enum class ActionStart { RemixHome, RemixHomeWithPicture, RemixResult, StockPhotos, TextToImageResult, DiscardResultsQuestion };
enum class ActionThen { Escape, PickAPicture, Nothing };
enum class ActionWay { Return, Press, Click };
struct ActionRoad {
    ActionStart start;
    const char* control;
    ActionWay way;
    ActionThen then;
    const char* keysOn; // null: on the control pressed
};

void PrintTo(const ActionRoad& road, std::ostream* out)
{
    *out << road.control << " by " << (road.way == ActionWay::Return ? "Return" : road.way == ActionWay::Press ? "Press" : "a click");
}

class AfterTheAction : public FocusAfterActions, public ::testing::WithParamInterface<ActionRoad> {
protected:
    // The remix home, and its photo lab on the stock photos with a search's results in.
    GalleryViewController* openStockPhotos(ImageRemixBaseViewController*& remixHome)
    {
        if (!openTool(4) || !(remixHome = waitForScreen<ImageRemixBaseViewController>()) || !settled(remixHome)) return nullptr;
        if (!KitDriver::tap(remixHome->remixInput()->imageImportView()->uploadBtn())) return nullptr;
        auto* lab = waitForScreen<GalleryViewController>();
        return lab && settled(lab) && searchStockPhotos(*lab) && settled(lab) ? lab : nullptr;
    }
    // In the photo lab: the first stock photo, and Next on its crop step, pressed the road's way
    // when it has one.
    bool pickAPicture(GalleryViewController& lab, std::optional<ActionWay> way = std::nullopt)
    {
        UnsplashViewController* stock = childOf<UnsplashViewController>(lab);
        if (!stock || stock->imageCollectionView()->numberOfItems(0) == 0) stock = searchStockPhotos(lab);
        if (!stock || !KitDriver::tapItem(stock->imageCollectionView(), IndexPath::forItem(0))) return false;
        auto* crop = waitForScreen<CropViewController>();
        return crop && settled(crop) && (way ? press(crop->nextButton(), *way) : KitDriver::tap(crop->nextButton()));
    }
    ImageRemixBaseViewController* remixHomeWithPicture()
    {
        ImageRemixBaseViewController* remixHome = nullptr;
        GalleryViewController* lab = openStockPhotos(remixHome);
        if (!lab || !pickAPicture(*lab)) return nullptr;
        ImageImportView* panel = remixHome->remixInput()->imageImportView();
        return waitFor([&] { return panel->imageRemoveBtn()->isVisible() && settled(remixHome); }) ? remixHome : nullptr;
    }
    // The screen the road starts on, settled.
    ViewController* reach()
    {
        switch (GetParam().start) {
        case ActionStart::RemixHome: {
            auto* remixHome = openTool(4) ? waitForScreen<ImageRemixBaseViewController>() : nullptr;
            return remixHome && settled(remixHome) ? remixHome : nullptr;
        }
        case ActionStart::RemixHomeWithPicture: return remixHomeWithPicture();
        case ActionStart::RemixResult: {
            ImageRemixBaseViewController* remixHome = remixHomeWithPicture();
            IRSingleViewController* remix = remixHome ? remixHome->remixInput() : nullptr;
            if (!remix || !KitDriver::typeText(remix->view(), QStringLiteral("promptTextView"), QStringLiteral("the same street in spring")) ||
                !KitDriver::tap(remix->generateButtonView()))
                return nullptr;
            auto* result = waitForScreen<IRResultViewController>();
            return result && waitFor([&] { return result->collectionsComponent().allCollectionImages().size() == 1 && settled(result); })
                       ? result
                       : nullptr;
        }
        case ActionStart::StockPhotos: {
            ImageRemixBaseViewController* remixHome = nullptr;
            return openStockPhotos(remixHome);
        }
        case ActionStart::TextToImageResult: return generateByKeys(QStringLiteral("a lighthouse in a winter storm"));
        case ActionStart::DiscardResultsQuestion: {
            if (!generateByKeys(QStringLiteral("a lighthouse in a winter storm")) || !KitDriver::pressKey(&window(), Qt::Key_Escape)) return nullptr;
            ViewController* question = nullptr;
            return waitFor([&] { return (question = topMost()) && !dynamic_cast<TTIResultViewController*>(question) && settled(question); })
                       ? question
                       : nullptr;
        }
        }
        return nullptr;
    }
    // A stop on top by its name, or by what a screen reader reads for it (an alert's answers).
    QWidget* stopNamed(const QString& name)
    {
        for (QWidget* stop : KeyboardFocus::tabOrder(window().keyboardScope())) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stop);
            if (nameOf(stop) == name || (iface && iface->text(QAccessible::Name) == name)) return stop;
        }
        return nullptr;
    }
    bool press(QWidget* control, ActionWay way)
    {
        switch (way) {
        case ActionWay::Return: return tabTo(control) && KitDriver::pressKey(&window(), Qt::Key_Return);
        // A keyboard user's hand on the mouse: the keys on the control, a click on it.
        case ActionWay::Click: return tabTo(control) && KitDriver::tap(control);
        case ActionWay::Press: {
            // A screen reader is driven from the keyboard; the keys rest on another control
            // meanwhile, as its own cursor moves apart from them.
            if (!KitDriver::pressKey(&window(), Qt::Key_Shift)) return false;
            QWidget* resting = KeyboardFocus::tabOrder(window().keyboardScope()).value(0);
            if (resting == control) resting = KeyboardFocus::tabOrder(window().keyboardScope()).value(1);
            if (!resting) return false;
            resting->setFocus(Qt::TabFocusReason);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            if (!iface || !iface->actionInterface()) return false;
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
        }
        return false;
    }
};

TEST_P(AfterTheAction, LeavesTheKeysWhereTheyGoOnFrom)
{
    const ActionRoad road = GetParam();
    ViewController* screen = reach();
    ASSERT_TRUE(screen) << KitDriver::failureReason().toStdString() << " " << screens().toStdString();
    // The prompt typed on its way there lies in the box on a result: Clear shows.
    QWidget* control = nullptr;
    ASSERT_TRUE(waitFor([&] { return (control = stopNamed(QString::fromLatin1(road.control))); }, 5'000)) << road.control << " on " << screens().toStdString();
    const QString expectedName = road.keysOn ? QString::fromLatin1(road.keysOn) : nameOf(control);
    QStringList moves;
    QObject watching;
    QObject::connect(qApp, &QApplication::focusChanged, &watching, [&](QWidget*, QWidget* now) { moves << nameOf(now); });
    ASSERT_TRUE(press(control, road.way)) << KitDriver::failureReason().toStdString() << " " << nameOf(focused()).toStdString();
    ViewController* back = road.start == ActionStart::DiscardResultsQuestion ? static_cast<ViewController*>(home) : screen;
    if (road.then != ActionThen::Nothing) {
        ViewController* opened = nullptr;
        ASSERT_TRUE(waitFor([&] { return (opened = topMost()) != screen && opened && settled(opened); })) << screens().toStdString();
        if (road.then == ActionThen::Escape) ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
        else ASSERT_TRUE(pickAPicture(*dynamic_cast<GalleryViewController*>(opened), road.way)) << KitDriver::failureReason().toStdString() << screens().toStdString();
    }
    ASSERT_TRUE(settled(back)) << screens().toStdString();
    const bool ring = road.way != ActionWay::Click;
    // Once everything the action started has run, and for a while after: the keys stay there.
    waitFor([&] { return nameOf(focused()) == expectedName && (!ring || window().focusRing()->target() == focused()); }, 5'000);
    const double since = scope->clock().now();
    waitFor([&] { return scope->clock().now() - since >= 2.0; });
    EXPECT_EQ(nameOf(focused()).toStdString(), expectedName.toStdString()) << screens().toStdString() << "; the focus went " << moves.join(", ").toStdString();
    if (ring) EXPECT_EQ(window().focusRing()->target(), focused()) << "with its ring";
    else EXPECT_FALSE(window().focusRing()->isVisible()) << "no ring after a click";
}

constexpr ActionRoad kActionRoads[] = {
    // What the remix result's and the remix home's controls open gives the keys back to them.
    {ActionStart::RemixResult, "downloadItem", ActionWay::Return, ActionThen::Escape, nullptr},
    {ActionStart::RemixResult, "downloadItem", ActionWay::Press, ActionThen::Escape, nullptr},
    {ActionStart::RemixResult, "primaryImageView", ActionWay::Return, ActionThen::Escape, nullptr},
    {ActionStart::RemixResult, "primaryImageView", ActionWay::Press, ActionThen::Escape, nullptr},
    {ActionStart::RemixResult, "modeView", ActionWay::Return, ActionThen::Escape, nullptr},
    {ActionStart::RemixResult, "modeView", ActionWay::Press, ActionThen::Escape, nullptr},
    {ActionStart::RemixHomeWithPicture, "modeView", ActionWay::Return, ActionThen::Escape, nullptr},
    {ActionStart::RemixHomeWithPicture, "modeView", ActionWay::Press, ActionThen::Escape, nullptr},
    {ActionStart::RemixHome, "uploadBtn", ActionWay::Return, ActionThen::Escape, nullptr},
    {ActionStart::RemixHome, "uploadBtn", ActionWay::Press, ActionThen::Escape, nullptr},
    // The upload gives way to the picture it brought: the keys go on to its crop, not its Remove.
    {ActionStart::RemixHome, "uploadBtn", ActionWay::Return, ActionThen::PickAPicture, "cropBtn"},
    {ActionStart::RemixHome, "uploadBtn", ActionWay::Press, ActionThen::PickAPicture, "cropBtn"},
    // Remove gives way to the upload that takes its place.
    {ActionStart::RemixHomeWithPicture, "imageRemoveBtn", ActionWay::Return, ActionThen::Nothing, "uploadBtn"},
    {ActionStart::RemixHomeWithPicture, "imageRemoveBtn", ActionWay::Press, ActionThen::Nothing, "uploadBtn"},
    {ActionStart::RemixHomeWithPicture, "imageRemoveBtn", ActionWay::Click, ActionThen::Nothing, "uploadBtn"},
    {ActionStart::RemixResult, "imageRemoveBtn", ActionWay::Return, ActionThen::Nothing, "uploadBtn"},
    {ActionStart::RemixResult, "imageRemoveBtn", ActionWay::Click, ActionThen::Nothing, "uploadBtn"},
    // A Clear that goes with the text it cleared hands the keys on to what the empty box shows
    // after it, whichever way it was pressed.
    {ActionStart::RemixResult, "cleaBtn", ActionWay::Return, ActionThen::Nothing, "historyIcon"},
    {ActionStart::RemixResult, "cleaBtn", ActionWay::Click, ActionThen::Nothing, "historyIcon"},
    {ActionStart::TextToImageResult, "cleaBtn", ActionWay::Return, ActionThen::Nothing, "randomBtn"},
    {ActionStart::TextToImageResult, "cleaBtn", ActionWay::Click, ActionThen::Nothing, "randomBtn"},
    // The search cleared, the suggested tags come in place of its pictures: the first of them.
    {ActionStart::StockPhotos, "clearBtn", ActionWay::Return, ActionThen::Nothing, "KeywordCell#0"},
    {ActionStart::StockPhotos, "clearBtn", ActionWay::Click, ActionThen::Nothing, "KeywordCell#0"},
    // The results discarded: the home gives the keys to the Generate that opened them.
    {ActionStart::DiscardResultsQuestion, "Discard", ActionWay::Return, ActionThen::Nothing, "generateButtonView"},
    {ActionStart::DiscardResultsQuestion, "Discard", ActionWay::Press, ActionThen::Nothing, "generateButtonView"},
};

std::string actionRoadName(const ::testing::TestParamInfo<ActionRoad>& info)
{
    static const char* const starts[] = {"RemixHome", "RemixHomeWithPicture", "RemixResult", "StockPhotos", "TextToImageResult", "DiscardResults"};
    static const char* const thens[] = {"Escape", "Pick", ""};
    static const char* const ways[] = {"Return", "Press", "Click"};
    std::string control = info.param.control;
    std::erase_if(control, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return std::string(starts[int(info.param.start)]) + "_" + control + "By" + ways[int(info.param.way)] + thens[int(info.param.then)];
}

INSTANTIATE_TEST_SUITE_P(Roads, AfterTheAction, ::testing::ValuesIn(kActionRoads), actionRoadName);

class BackToTools : public FocusAfterActions {
protected:
    ToolsViewController* openTools()
    {
        if (!KitDriver::tap(&window(), QStringLiteral("tabBarItem1"))) return nullptr;
        auto* tools = waitForScreen<ToolsViewController>();
        return tools && waitFor([&] { return !tools->tools().isEmpty(); }) && settled(tools) ? tools : nullptr;
    }
    QWidget* card(ToolsViewController* tools, int row) { return tools->toolsTableView()->cellForRow(IndexPath::forItem(row)); }
};

// Each card of the Tools tab opened by keys, and its road left by Escape: the keys are on that
// card again.
TEST_F(BackToTools, ByKeysTheCardThatWasOpenedHasTheKeys)
{
    ToolsViewController* tools = openTools();
    ASSERT_TRUE(tools) << screens().toStdString();
    for (int row = 0; row < tools->tools().size(); ++row) {
        SCOPED_TRACE(tools->tools().at(row).feature_name.value_or(QString()).toStdString());
        ASSERT_TRUE(tabTo(card(tools, row))) << nameOf(focused()).toStdString();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Return));
        ViewController* road = nullptr;
        ASSERT_TRUE(waitFor([&] { return (road = topMost()) != tools && road && settled(road); })) << screens().toStdString();
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
        ASSERT_TRUE(settled(tools)) << screens().toStdString();
        expectKeysOn(card(tools, row), "back from the card's road by Escape");
    }
}

// The same by the mouse: the click leaves no ring, but the next Tab goes on from the card that was
// opened.
TEST_F(BackToTools, ByTheMouseTheNextTabGoesOnFromTheCardThatWasOpened)
{
    ToolsViewController* tools = openTools();
    ASSERT_TRUE(tools) << screens().toStdString();
    for (int row = 0; row + 1 < tools->tools().size(); ++row) {
        SCOPED_TRACE(tools->tools().at(row).feature_name.value_or(QString()).toStdString());
        ASSERT_TRUE(KitDriver::tapItem(tools->toolsTableView(), IndexPath::forItem(row))) << KitDriver::failureReason().toStdString();
        ViewController* road = nullptr;
        ASSERT_TRUE(waitFor([&] { return (road = topMost()) != tools && road && settled(road); })) << screens().toStdString();
        ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("backButton")) || KitDriver::tap(road->view(), QStringLiteral("cancelButton")))
            << KitDriver::failureReason().toStdString() << " " << screens().toStdString();
        ASSERT_TRUE(settled(tools)) << screens().toStdString();
        EXPECT_FALSE(window().focusRing()->isVisible()) << "no ring after a click";
        ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Tab));
        EXPECT_EQ(nameOf(focused()).toStdString(), nameOf(card(tools, row + 1)).toStdString()) << "the Tab after the click";
    }
}

// The first start: the consent form laid over the fresh home takes the keys once, on its first
// control, and nothing beneath it has them meanwhile.
class ConsentOpening : public RoadFixture {
protected:
    ConsentOpening() { animated = true; }
};

TEST_F(ConsentOpening, GivesTheKeysOnceToTheConsentsFirstControl)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    OnboardingViewController* onboarding = readyOnboarding();
    ASSERT_TRUE(onboarding) << screens().toStdString();
    QStringList moves;
    QObject::connect(qApp, &QApplication::focusChanged, &window(), [&](QWidget*, QWidget* now) {
        if (now) moves << (now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className()) : now->objectName());
    });
    ConsentFormView* consent = getStarted(*onboarding);
    ASSERT_TRUE(consent) << KitDriver::failureReason().toStdString() << " (" << screens().toStdString() << ")";
    // Until what the home's coming started has run: its presentation's search for a first control.
    PresentationLayer* layer = window().presentationStack().layerOf(window().rootViewController()->presentedViewController());
    ASSERT_TRUE(layer);
    ASSERT_TRUE(waitFor([&] {
        const auto timers = layer->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        return std::none_of(timers.begin(), timers.end(), [](QTimer* t) { return t->isActive(); });
    }));
    moves.removeAll(QStringLiteral("window"));
    EXPECT_EQ(moves.join(", ").toStdString(), "consentButton");
    EXPECT_EQ(QApplication::focusWidget(), consent->consentButton());
}

} // namespace
