/*
 * Runs the side menu's container: a dimming view, a panel above it and the content controller
 * embedded in the panel. One number, m_panelTranslation, holds the panel's sideways position;
 * animations change it through setPanelTranslation, which recomputes the frames with
 * SideMenuLayout. Appearing slides the panel to 0 and fades the dim in. A tap, swipe or back key
 * goes through closeByUser, which fades the dim, then calls close to slide the panel out and
 * dismiss the container. m_closing is set at the start of closing and never reset, so an instance
 * is meant for one showing.
 */
#include "app/sidemenu/SideMenu.h"

#include "app/sidemenu/KeyWindowBounds.h"
#include "app/sidemenu/SideMenuLayout.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/input/SwipeGestureRecognizer.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"
#include "ui/style/ViewLayout.h"

#include <QGuiApplication>

namespace ornivel {

namespace {

Color surfaceColor()
{
    return Color::named(QStringLiteral("Surface")).value_or(Color(Qt::white));
}

// Returns a view without a parent. It belongs to the SideMenu until setupViews gives it one, which
// is why the destructor looks for views without parents.
LayerView* makeView(const QString& name, const Color& background)
{
    auto* view = new LayerView;
    view->setObjectName(name);
    view->layer().setBackgroundColor(background);
    return view;
}

} // namespace

// Creates the views before the container's own view is loaded, so their accessors work from the
// start. The dim colour's alpha is rounded to a byte: 255 * 0.4 + 0.5 = 102.5, cut to 102.
SideMenu::SideMenu(std::shared_ptr<ViewController> contentController)
    : m_backgroundDimView(makeView(QStringLiteral("backgroundDimView"), QColor(0, 0, 0, int(255 * SideMenuLayout::kDimColorAlpha + 0.5))))
    , m_contentControllerView(makeView(QStringLiteral("contentControllerView"), surfaceColor()))
    , m_safeAreaContentContainerView(makeView(QStringLiteral("safeAreaContentContainerView"), surfaceColor()))
    , m_contentController(std::move(contentController))
{
    // This alpha multiplies the colour's own: fading it from 0 to 1 takes the screen from clear to
    // 40 % black.
    ViewAlpha::setAlpha(m_backgroundDimView, 0);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

SideMenu::~SideMenu()
{
    // Each step of the animation calls back into this object, so it has to stop before the members
    // go.
    Animation::cancel(m_panelAnimation);
    // Views never placed in the container's view belong to nobody else.
    for (QWidget* view : {static_cast<QWidget*>(m_backgroundDimView), static_cast<QWidget*>(m_contentControllerView),
                          static_cast<QWidget*>(m_safeAreaContentContainerView)})
        if (view && !view->parentWidget()) delete view;
}

void SideMenu::viewDidLoad()
{
    setupViews();
}

void SideMenu::setupViews()
{
    view()->setAutoFillBackground(false);

    auto* tap = new TapGestureRecognizer(m_backgroundDimView);
    tap->addAction([this](GestureRecognizer&) { didTapBackgroundView(); });
    addSwipeGesture();
    // The panel has no parent yet, so this only stores the translation; viewDidLayoutSubviews
    // returns early. The call at the end of this method applies it.
    setPanelTranslation(offScreenTranslation());

    if (m_contentController) embedChild(*this, m_contentController, m_safeAreaContentContainerView);

    // The panel lies above the dim view, so taps on it reach the content, not the dim.
    m_backgroundDimView->setParent(view());
    m_contentControllerView->setParent(view());
    m_safeAreaContentContainerView->setParent(m_contentControllerView);
    // Qt hides a widget when its parent changes, so each view has to be shown again after
    // setParent.
    m_backgroundDimView->show();
    m_contentControllerView->show();
    m_safeAreaContentContainerView->show();
    pinToSuperview(m_backgroundDimView);
    viewDidLayoutSubviews();
}

// Called at setup and again before appearing: the recognizer is made once, but its direction is
// set each time, to the right for right-to-left layouts and to the left otherwise.
void SideMenu::addSwipeGesture()
{
    if (!m_swipe) {
        m_swipe = new SwipeGestureRecognizer(view());
        m_swipe->addAction([this](GestureRecognizer& recognizer) { didSwipedLeft(static_cast<SwipeGestureRecognizer&>(recognizer)); });
    }
    m_swipe->setDirection(layoutDirection() == Qt::RightToLeft ? SwipeGestureRecognizer::Right : SwipeGestureRecognizer::Left);
}

void SideMenu::viewWillAppear(bool)
{
    // The layout direction is known for sure only once the view sits in its window.
    addSwipeGesture();
    // Puts the panel back outside, using the key window's present width. While it is sliding or
    // closing this is skipped, as it would make the panel jump.
    if (!m_closing && !Animation::isRunning(m_panelAnimation)) setPanelTranslation(offScreenTranslation());
}

void SideMenu::viewDidAppear(bool)
{
    animatePanel(0, SideMenuLayout::kSlideInDuration, {});
    // Stops an earlier fade first, so that two animations never set the dim's alpha at once.
    Animation::cancel(m_dimAnimation);
    m_dimAnimation = ViewAnimations::showWithFade(m_backgroundDimView, SideMenuLayout::kDimFadeInDuration);
}

// Runs on layout changes and on every step of a slide. Only the panel's frame depends on the
// translation; the content's frame inside it doesn't, so the content keeps its size while the
// panel moves.
void SideMenu::viewDidLayoutSubviews()
{
    if (!m_contentControllerView || !m_contentControllerView->parentWidget()) return;
    const QSize size = view()->size();
    m_contentControllerView->setGeometry(SideMenuLayout::panelFrame(size, m_panelTranslation, layoutDirection()));
    m_safeAreaContentContainerView->setGeometry(SideMenuLayout::contentFrame(size, safeAreaInsets(), layoutDirection()));
}

QMargins SideMenu::safeAreaInsetsForChild(const ViewController*) const
{
    return {};
}

void SideMenu::didTapBackgroundView()
{
    closeByUser();
}

void SideMenu::didSwipedLeft(SwipeGestureRecognizer&)
{
    closeByUser();
}

// Returns true even when the menu is already closing, in which case the key has no further effect.
bool SideMenu::handleBackKey()
{
    closeByUser();
    return true;
}

void SideMenu::closeByUser()
{
    if (m_closing) return;
    // Set before the fade begins, so a second tap or swipe during it is ignored. The whole closing
    // takes 0.1 s of fade and 0.2 s of slide.
    m_closing = true;
    // The dim goes first, then the panel slides away.
    Animation::cancel(m_dimAnimation);
    QPointer<SideMenu> guard(this);
    // Holds the container alive until the fade's callback has run, even if its other owners let go
    // of it.
    auto self = sharedFromThis();
    m_dimAnimation = ViewAnimations::fadeOut(m_backgroundDimView, SideMenuLayout::kDimFadeOutDuration, 0, [guard, self](bool) {
        if (guard) guard->close();
    });
}

// Doesn't return early when m_closing is set, since closeByUser sets it before coming here. Called
// directly, it slides the panel out without fading the dim first.
void SideMenu::close(std::function<void()> completion)
{
    m_closing = true;
    auto self = sharedFromThis();
    animatePanel(offScreenTranslation(), SideMenuLayout::kSlideOutDuration,
                 [this, self, completion = std::move(completion)]() mutable { dismissWithoutAnimation(std::move(completion)); });
}

void SideMenu::movePanelOffScreen()
{
    setPanelTranslation(offScreenTranslation());
}

void SideMenu::dismissWithoutAnimation(std::function<void()> completion)
{
    // The panel has already slid out, so a second animation would only delay the dismissal.
    dismiss(false, std::move(completion));
}

double SideMenu::offScreenTranslation() const
{
    return SideMenuLayout::offScreenTranslation(keyWindowBounds().width(), layoutDirection());
}

// Starts from the present position, so a slide that interrupts another continues without a jump.
// From -400 to 0, a progress of 0.25 gives -300.
void SideMenu::animatePanel(double to, double duration, std::function<void()> completion)
{
    Animation::cancel(m_panelAnimation);
    const double from = m_panelTranslation;
    m_panelAnimation = Animation::run(
        duration, 0, AnimationCurve::EaseInOut, [this, from, to](double p) { setPanelTranslation(from + (to - from) * p); },
        [completion = std::move(completion)](bool finished) {
            // A cancelled slide doesn't run its completion, so reversing a slide can't dismiss the
            // container by mistake.
            if (finished && completion) completion();
        },
        this);
}

void SideMenu::setPanelTranslation(double translation)
{
    m_panelTranslation = translation;
    viewDidLayoutSubviews();
}

double SideMenu::dimAlpha() const
{
    return m_backgroundDimView ? ViewAlpha::alpha(m_backgroundDimView) : 0;
}

Qt::LayoutDirection SideMenu::layoutDirection() const
{
    // Uses viewIfLoaded so that asking for the direction doesn't load the view; before that the
    // application's direction serves.
    return viewIfLoaded() ? viewIfLoaded()->layoutDirection() : QGuiApplication::layoutDirection();
}

} // namespace ornivel
