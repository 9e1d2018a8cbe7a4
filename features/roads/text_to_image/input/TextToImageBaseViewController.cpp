/*
 * Builds the first page of the home, a bar over one scrolling column, and runs a two-step
 * walkthrough on top of it. loadView makes the bar, the scroll view and an empty column;
 * viewDidLoad then fills that column, so it depends on loadView having run. The walkthrough is
 * driven by callbacks: startInteractiveOnboarding shows the overlay or waits, the input's delegate
 * calls move the highlight, and a tap on Generate or Escape ends it. Its state lies in
 * m_onboardingPending (waiting), m_overlay (on the window) and the shared HomeViewModel flag
 * isInteractiveOnboardingCurrentlyActive (running), and these must stay in step.
 */
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"

#include "data/records/Inspiration.h"
#include "features/blocks/tools/ToolsView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/inspirations/CommunityView.h"
#include "features/blocks/prompt/inspirations/InspirationView.h"
#include "features/blocks/prompt/inspirations/InspirationViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentFormView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/tips/HighlightInteractualOverlay.h"

#include <QChildEvent>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// One factory shared by all instances. As a function-local static it is built on first use, so it
// can be set before any screen exists. While nothing is installed the std::function tests false,
// which is how loadView knows to make the plain bar.
TextToImageBaseViewController::NavigationBarFactory& barFactory()
{
    static TextToImageBaseViewController::NavigationBarFactory factory;
    return factory;
}

// The label's object name matters: setupNavigationBar finds the heading by it. The fixed height of
// 56 less the margins of 8 above and below leaves 40 for the heading.
QWidget* makePlainBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QVBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    auto* heading = new Label(bar);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::Bold, 22));
    heading->setTextColor(UIColor::onSurface().value_or(Qt::black));
    row->addWidget(heading);
    bar->setFixedHeight(56);
    return bar;
}

} // namespace

// Takes effect for screens whose view loads afterwards, since loadView reads the factory once; a
// bar already built stays.
void TextToImageBaseViewController::setNavigationBarFactory(NavigationBarFactory factory)
{
    barFactory() = std::move(factory);
}

TextToImageBaseViewController::TextToImageBaseViewController()
{
    setObjectName(QStringLiteral("TextToImageBaseViewController"));
}

ToolsView* TextToImageBaseViewController::toolsView() const
{
    return m_toolsView;
}

HighlightInteractualOverlay* TextToImageBaseViewController::overlay() const
{
    return m_overlay;
}

TextToImageBaseViewController::~TextToImageBaseViewController()
{
    // Nothing reaches this screen through the window's events once it is going.
    if (m_followedTopLevel) {
        m_followedTopLevel->removeEventFilter(this);
        for (ConsentFormView* consent : m_followedTopLevel->findChildren<ConsentFormView*>()) consent->removeEventFilter(this);
    }
    // The overlay lies over the whole window rather than inside this page, so it has to be taken
    // away separately.
    if (m_overlay) m_overlay->removeFromSuperview();
}

void TextToImageBaseViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::surface().value_or(Qt::white));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Both kinds of bar get root as parent and the same object name, so the rest of the screen
    // need not know which one it has.
    m_navigationBarView = barFactory() ? barFactory()(root) : makePlainBar(root);
    m_navigationBarView->setObjectName(QStringLiteral("navigationBarView"));
    column->addWidget(m_navigationBarView);

    // The stretch of 1 below gives the scroll view all the height the bar leaves.
    m_mainScrollView = new ScrollView(root);
    m_mainScrollView->setObjectName(QStringLiteral("mainScrollView"));
    // Scroll positions are worked out in this widget's coordinates, so the sections must sit in it
    // and not directly in the scroll view.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("mainScrollContent"));
    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 24);
    page->setSpacing(0);
    m_mainScrollView->setContentView(m_content);
    column->addWidget(m_mainScrollView, 1);
    setView(root);
}

void TextToImageBaseViewController::viewDidLoad()
{
    setupNavigationBar();

    // The input is this page's embedded child; the tools, inspirations and community sections
    // follow it once they exist.
    m_ttiSingleViewController =
        Storyboard(QStringLiteral("Home")).instantiate<TTISingleViewController>(QStringLiteral("TTISingleViewController"));
    // With no input the page stays an empty column: no sections are added and the walkthrough is
    // not scheduled.
    if (!m_ttiSingleViewController) return;
    // The cast is unchecked and holds because loadView gives m_content a QVBoxLayout; change both
    // together.
    auto* page = static_cast<QVBoxLayout*>(m_content->layout());
    // Containment has an order: the child is added first, its view is placed next, and
    // didMoveToParent follows once the view is in the page.
    addChild(m_ttiSingleViewController);
    page->addWidget(m_ttiSingleViewController->view());
    m_toolsView = new ToolsView(m_content);
    page->addWidget(m_toolsView);
    m_inspirationView = new InspirationView(m_content);
    m_inspirationView->setDelegate(this);
    page->addWidget(m_inspirationView);
    m_communityView = new CommunityView(m_content);
    page->addWidget(m_communityView);
    // Takes up spare height, so that on a tall window the sections stay packed at the top instead
    // of spreading out.
    page->addStretch(1);
    m_ttiSingleViewController->didMoveToParent(this);
    // Set last, when the sections are in place, so the input's callbacks meet a complete page.
    m_ttiSingleViewController->setDelegate(this);

    HomeViewModel& home = HomeViewModel::shared();
    const auto& onboarding = home.remoteConfigUseCases.getEnableInteractiveOnboarding;
    // The reader may be missing, which counts as switched off. Both the remote setting and the
    // home's own flag must agree before the walkthrough is scheduled.
    if (onboarding && onboarding->execute() && home.showInteractiveOnboarding) {
        // Run from the main queue after this load has returned, because the page may not be in its
        // window yet while it is loading.
        MainQueue::asyncAfter(0.01, this, [this] { startInteractiveOnboarding(); });
        // Held from now, before the overlay exists, until finishInteractiveOnboarding lets it go.
        m_mainScrollView->setOffsetHeld(true);
    }
}

void TextToImageBaseViewController::viewWillAppear(bool)
{
    // The page draws its own bar. Hiding the navigation bar at each appearance also covers a
    // return from a pushed screen that had shown it.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
}

void TextToImageBaseViewController::setupNavigationBar()
{
    // A bar from the factory may have no label of this name; it is then left as it was made.
    if (auto* heading = m_navigationBarView->findChild<Label*>(QStringLiteral("headingLabel")))
        heading->setText(localized(QStringLiteral("ornivel")));
}

void TextToImageBaseViewController::startInteractiveOnboarding()
{
    // The launch presentations (what's new, the consent form) come first: an overlay over them
    // would take the taps they need, and a screen reader would read its bubble under them. It
    // waits, without a timer, for the presentations to change, a consent form to go or the home
    // to appear.
    m_onboardingPending = !isOnTop();
    // The flag is worked out afresh at each call, so a retry clears it by itself. With a consent
    // form open at launch the first call sets it and returns; when the form is removed,
    // coveringChanged calls again, isOnTop is true, the flag falls and the overlay is shown.
    if (m_onboardingPending) {
        // Both calls return early for a window already followed, so repeated retries add no second
        // connection.
        followWindow();
        followTopLevel();
        return;
    }
    if (m_ttiSingleViewController && m_ttiSingleViewController->promptView())
        showInteractiveOnboarding(m_ttiSingleViewController->promptView(), kPromptStepText);
}

void TextToImageBaseViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // A screen pushed over the home at launch has been popped.
    if (m_onboardingPending) startInteractiveOnboarding();
}

void TextToImageBaseViewController::followWindow()
{
    Window* kitWindow = window();
    // With no window yet nothing is recorded, so a later call can still connect.
    if (!kitWindow || kitWindow == m_followedWindow) return;
    m_followedWindow = kitWindow;
    connect(&kitWindow->presentationStack(), &PresentationStack::presentedControllersChanged, this, [this] { coveringChanged(); });
}

void TextToImageBaseViewController::followPresentations()
{
    if (!m_overlay) return;
    // A screen presented over the home later (the consent form at first launch) needs the taps:
    // the walkthrough steps aside until it has gone. Both announce their coming and going.
    followWindow();
    // Followed here as well as in startInteractiveOnboarding, because a walkthrough that starts at
    // once has never been through the waiting branch.
    followTopLevel();
    showOverlayWhenOnTop();
}

void TextToImageBaseViewController::followTopLevel()
{
    QWidget* topLevel = view()->window();
    if (!topLevel || topLevel == m_followedTopLevel) return;
    m_followedTopLevel = topLevel;
    // The filter lets eventFilter see children come to and leave the top-level widget, which
    // presentedControllersChanged does not cover.
    topLevel->installEventFilter(this);
}

bool TextToImageBaseViewController::isOnTop() const
{
    // A consent form counts until it is gone, not only while it shows: what its answer opens next
    // (the prompt-history introduction) is on its way before the closed form is deleted, and the
    // walkthrough must not come, and be read, in between.
    const QWidget* root = viewIfLoaded();
    // findChildren searches the whole tree under the window, so a nested form counts too. Before
    // the view is loaded root is null and the presentation check alone decides.
    if (const QWidget* topLevel = root ? root->window() : nullptr; topLevel && !topLevel->findChildren<ConsentFormView*>().isEmpty())
        return false;
    return isTopMostForPresenting(*this);
}

void TextToImageBaseViewController::showOverlayWhenOnTop()
{
    if (!m_overlay) return;
    const bool onTop = isOnTop();
    // Hiding keeps the overlay object with its text and target, so the walkthrough resumes at the
    // step it had reached.
    if (m_overlay->isVisible() != onTop) m_overlay->setVisible(onTop);
}

void TextToImageBaseViewController::coveringChanged()
{
    // Waiting and running are separate states: a waiting walkthrough has no overlay to show yet,
    // so it goes through the full start again.
    if (m_onboardingPending)
        startInteractiveOnboarding();
    else
        showOverlayWhenOnTop();
}

bool TextToImageBaseViewController::eventFilter(QObject* watched, QEvent* event)
{
    if ((m_overlay || m_onboardingPending) && watched == m_followedTopLevel) {
        // A child is polished as it is first shown, whole by then; one that goes is gone whole.
        if (event->type() == QEvent::ChildPolished) {
            // The cast works here because the child is fully built; at ChildAdded it could still
            // be a bare QObject and the form would go unrecognised.
            if (qobject_cast<ConsentFormView*>(static_cast<QChildEvent*>(event)->child())) coveringChanged();
        } else if (event->type() == QEvent::ChildRemoved) {
            // A child being removed may be partly destroyed, so its class is not asked. Each
            // removal leads to a recheck, and isOnTop settles whether it mattered.
            coveringChanged();
        }
    }
    // The filter just watches; the event goes on to the base class in each case.
    return ViewController::eventFilter(watched, event);
}

void TextToImageBaseViewController::showInteractiveOnboarding(QWidget* on, const QString& text)
{
    if (!m_ttiSingleViewController || !on || !on->window()) return;
    // Over the whole window, tab bar included; the hole follows the view it points at.
    m_overlay = HighlightInteractualOverlay::show(on, text, kHighlightCornerRadius);
    m_overlay->setObjectName(QStringLiteral("interactiveOnboardingOverlay"));
    // Escape skips the walkthrough; it has counted as seen since the splash.
    connect(m_overlay, &HighlightInteractualOverlay::skipRequested, this, [this] { finishInteractiveOnboarding(); });
    // From here until finishInteractiveOnboarding the input's callbacks move the highlight;
    // without this flag they do nothing.
    HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = true;
    followPresentations();
    PromptCustomTextView* prompt = m_ttiSingleViewController->promptView();
    // Three controls are hidden, each by a flag on the prompt box and on the widget itself.
    // finishInteractiveOnboarding undoes both halves, so a control added here must be added there.
    prompt->setIsTagsHidden(true);
    prompt->setIsMoreOptionHidden(true);
    prompt->setIsGeneratePromptHidden(true);
    prompt->tagView()->hide();
    prompt->moreOptionBtn()->hide();
    prompt->generatePromptBtn()->hide();
}

void TextToImageBaseViewController::refreshPromptHighlight()
{
    if (!HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive || !m_ttiSingleViewController || !m_overlay)
        return;
    // The short delay lets the layout take the new height before the overlay measures its target.
    MainQueue::asyncAfter(0.01, this, [this] {
        if (m_ttiSingleViewController) moveHighlight(m_ttiSingleViewController->promptView(), kPromptStepText);
    });
}

// Moves the walkthrough to its second step, scrolling first if the button is not wholly in view.
void TextToImageBaseViewController::highlightGenerateButton()
{
    if (!m_ttiSingleViewController || !m_overlay) return;
    QWidget* button = m_ttiSingleViewController->generateButtonView();
    // The button's frame and the visible area are both in content coordinates, so they can be
    // compared. With an offset of 0 and a viewport 600 high, a button at y 580 and 50 high ends at
    // 629; contains is false and the page scrolls, although part of the button shows.
    const QRect frame(button->mapTo(m_content, QPoint(0, 0)), button->size());
    const QRect visible(m_mainScrollView->contentOffset(), m_mainScrollView->viewport()->size());
    const auto moveLater = [this] {
        // The input is checked again when the delay ends. After a scroll the delay starts at the
        // animation's end, so the highlight comes about 0.75 seconds after the call.
        MainQueue::asyncAfter(0.5, this, [this] {
            if (m_ttiSingleViewController) moveHighlight(m_ttiSingleViewController->generateButtonView(), kGenerateStepText);
        });
    };
    if (visible.contains(frame))
        moveLater();
    else
        scrollToCenter(button, moveLater);
}

void TextToImageBaseViewController::scrollToCenter(QWidget* target, std::function<void()> completion)
{
    const QRect frame(target->mapTo(m_content, QPoint(0, 0)), target->size());
    const QSize bounds = m_mainScrollView->viewport()->size();
    // Puts the target's centre in the middle of the viewport. A button at y 900 and 50 high has
    // its centre at 924; with a viewport 600 high the offset is 924 - 300 = 624.
    const QPoint offset(frame.center().x() - bounds.width() / 2, frame.center().y() - bounds.height() / 2);
    QPointer<ScrollView> scroll = m_mainScrollView;
    // The guarded pointer turns the animation into a no-op if the scroll view has gone. The end
    // handler ignores its flag, so the next step follows however the scroll ended.
    Animation::animate(0.25, [scroll, offset] { if (scroll) scroll->setContentOffset(offset); },
                       [completion = std::move(completion)](bool) { completion(); });
}

void TextToImageBaseViewController::moveHighlight(QWidget* target, const QString& text)
{
    // Late calls from the delays may find the overlay gone, in which case nothing moves. Otherwise
    // the same overlay is reused, keeping its skip connection and visibility.
    if (m_overlay && target) m_overlay->updateHighlight(text, target);
}

void TextToImageBaseViewController::finishInteractiveOnboarding()
{
    HomeViewModel& home = HomeViewModel::shared();
    // Makes the call harmless outside the walkthrough, which matters because didTapGenerate comes
    // here at each tap, and makes a second call do nothing.
    if (!home.isInteractiveOnboardingCurrentlyActive) return;
    m_mainScrollView->setOffsetHeld(false);
    PromptCustomTextView* prompt = m_ttiSingleViewController->promptView();
    prompt->setIsTagsHidden(false);
    prompt->tagView()->show();
    prompt->setIsMoreOptionHidden(false);
    prompt->moreOptionBtn()->show();
    // Cleared before the overlay goes, so a prompt callback raised from here on no longer tries to
    // move the highlight.
    home.isInteractiveOnboardingCurrentlyActive = false;
    prompt->setIsGeneratePromptHidden(false);
    prompt->generatePromptBtn()->show();
    if (m_overlay) m_overlay->removeFromSuperview();
}

void TextToImageBaseViewController::randomPromptApplied()
{
    // A random prompt completes the first step just as typing does.
    if (HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive) highlightGenerateButton();
}

void TextToImageBaseViewController::promptViewHeightDidChange()
{
    refreshPromptHighlight();
}

void TextToImageBaseViewController::promptTextDidChange(const QString& text)
{
    // Clearing the box does not advance the walkthrough. Further changes, such as "c" then "ca",
    // ask for the same button and text again.
    if (HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive && !text.isEmpty()) highlightGenerateButton();
}

void TextToImageBaseViewController::didTapGenerate(TTISingleViewController*)
{
    finishInteractiveOnboarding();
}

void TextToImageBaseViewController::didSelectInspiration(const Inspiration& inspiration)
{
    auto sheet = Storyboard(InspirationViewController::kStoryboard)
                     .instantiate<InspirationViewController>(InspirationViewController::kIdentifier);
    // With no such screen registered the selection has no effect.
    if (!sheet) return;
    sheet->inspiration = inspiration;
    sheet->setDelegate(this);
    // This style keeps the home in place behind the sheet, so the cross dissolve fades in over it.
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    present(sheet, true);
}

// A null inspiration is allowed and gives an empty prompt, no style or seed, and the ratio "1:1".
void TextToImageBaseViewController::tryInspiration(const Inspiration* inspiration)
{
    // Starting from a fresh job rather than the input's current one keeps earlier settings from
    // mixing with the inspiration's.
    TextToImageDetail job = TextToImageDetail::init();
    job.prompt = inspiration ? inspiration->prompt.value_or(QString()) : QString();
    job.style_id = inspiration ? inspiration->style_id : std::nullopt;
    // This takes the inspiration's own id, not its style_id, which goes in the field above.
    job.styleIdentifierId = inspiration ? inspiration->id : std::nullopt;
    job.seed = inspiration ? inspiration->seed : std::nullopt;
    job.aspect_ratio = inspiration ? inspiration->aspect_ratio.value_or(QStringLiteral("1:1")) : QStringLiteral("1:1");
    // Brings the input back into view, since the inspiration was picked further down the page.
    Animation::animate(0.25, [scroll = QPointer<ScrollView>(m_mainScrollView)] { if (scroll) scroll->setContentOffset(QPoint(0, 0)); });
    for (const auto& child : children()) {
        if (auto* input = dynamic_cast<TTISingleViewController*>(child.get())) {
            // The job goes in before the views are refreshed, or they would show the previous one.
            input->viewModel.updateDetail(job);
            input->updateViewsFromDetail();
        }
    }
}

} // namespace ornivel
