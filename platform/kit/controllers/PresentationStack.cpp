/*
 * Keeps the controllers presented in one window as a list of records, bottom to top, and runs each
 * through its transition. present() adds its record before the animation starts and
 * dismissPresented() erases records only once it has ended, so the list also holds controllers
 * still coming in or leaving. Both keep m_transitioning set for that time; a request that arrives
 * meanwhile is refused or put in m_idleWork, which runs after the completion. Appearance calls are
 * split the same way: the begin calls come before the animation, the end calls in the callback
 * handed to the layer.
 */
#include "platform/kit/controllers/PresentationStack.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/DeferredRelease.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/focus/FocusHandOver.h"
#include "platform/kit/focus/FocusOpener.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace ornivel {

namespace {
QString nameOf(const ViewController* controller)
{
    return controller ? QString::fromLatin1(controller->metaObject()->className()) : QStringLiteral("nothing");
}
} // namespace

// The record shares ownership of the presented controller, so the controller lives at least as
// long as it is listed. The presenter and the layer are only watched, and either pointer turns
// null when its object is destroyed.
struct PresentationStack::Presentation {
    QPointer<ViewController> presenter;
    std::shared_ptr<ViewController> presented;
    QPointer<PresentationLayer> layer;
    bool sheet = false;
    bool coversPresenter = false;
    // The control that had the focus when this came up; it has it again when this goes.
    FocusOpener opener;
};

PresentationStack::PresentationStack(Window* window) : QObject(window), m_window(window) {}

PresentationStack::~PresentationStack()
{
    // After an earlier windowClosing() both lists are empty and this second call does nothing.
    windowClosing();
}

void PresentationStack::windowClosing()
{
    // The list is empty before any view or controller goes, so that whatever is called meanwhile
    // finds nothing presented.
    auto closing = std::exchange(m_presentations, {});
    // Queued work is dropped without running, so a completion that waits inside it is never
    // called.
    m_idleWork.clear();
    for (auto& p : closing) {
        if (p->presented) p->presented->m_window = nullptr;
        if (p->layer) {
            // A transition still running would end in this stack, or in what is left of it.
            p->layer->abandonTransition();
            // With no parent left, the view is not deleted along with the window's widgets.
            if (QWidget* content = p->layer->takeContent()) {
                content->hide();
                content->setParent(nullptr);
            }
        }
    }
    // Gives up the stack's share of the controllers only now that the loop has detached their
    // views.
    closing.clear();
}

// A record whose presenter has been destroyed holds null and no longer matches any live
// controller.
int PresentationStack::indexOfPresenter(const ViewController* presenter) const
{
    for (int i = 0; i < int(m_presentations.size()); ++i)
        if (m_presentations[i]->presenter == presenter) return i;
    return -1;
}

int PresentationStack::indexOfPresented(const ViewController* presented) const
{
    for (int i = 0; i < int(m_presentations.size()); ++i)
        if (m_presentations[i]->presented.get() == presented) return i;
    return -1;
}

ViewController* PresentationStack::presentedBy(const ViewController* presenter) const
{
    const int i = indexOfPresenter(presenter);
    return i < 0 ? nullptr : m_presentations[i]->presented.get();
}

ViewController* PresentationStack::presenterOf(const ViewController* presented) const
{
    const int i = indexOfPresented(presented);
    return i < 0 ? nullptr : m_presentations[i]->presenter.data();
}

bool PresentationStack::isPresentedAsSheet(const ViewController* presented) const
{
    const int i = indexOfPresented(presented);
    return i >= 0 && m_presentations[i]->sheet;
}

QList<ViewController*> PresentationStack::presentedControllers() const
{
    QList<ViewController*> out;
    for (const auto& p : m_presentations) out << p->presented.get();
    return out;
}

PresentationLayer* PresentationStack::layerOf(const ViewController* presented) const
{
    const int i = indexOfPresented(presented);
    return i < 0 ? nullptr : m_presentations[i]->layer.data();
}

// The root is shown by its own view, a presented controller by its whole layer, so hiding the
// latter takes its backdrop along. The result is null when the view is not loaded or the context
// is not on the stack, and callers check for that.
QWidget* PresentationStack::visualOf(const ViewController* context) const
{
    if (context == m_window->rootViewController()) return context->viewIfLoaded();
    return layerOf(context);
}

// present() queues requests during a dismissal before it gets here, so m_transitioning means
// another presentation is coming in. If A already presents B, presenting C on A is refused, while
// presenting C on B passes the second check.
bool PresentationStack::refuses(const ViewController* presenter, const ViewController* presented) const
{
    const QString function = QStringLiteral("present(_:animated:completion:)");
    if (m_transitioning) {
        Diagnostics::log(function, QStringLiteral("Attempt to present %1 on %2 while a presentation is in progress")
                                       .arg(nameOf(presented), nameOf(presenter)));
        return true;
    }
    if (ViewController* current = presentedBy(presenter)) {
        Diagnostics::log(function, QStringLiteral("Attempt to present %1 on %2 which is already presenting %3")
                                       .arg(nameOf(presented), nameOf(presenter), nameOf(current)));
        return true;
    }
    if (presented == presenter || indexOfPresented(presented) >= 0 || presented->parentViewController()
        || presented == m_window->rootViewController()) {
        Diagnostics::log(function, QStringLiteral("%1 is already on screen and cannot be presented").arg(nameOf(presented)));
        return true;
    }
    return false;
}

void PresentationStack::present(ViewController* presenter, std::shared_ptr<ViewController> presented, bool animated,
                                std::function<void()> completion)
{
    if (!presenter || !presented) return;
    // Tested before refuses(), because m_transitioning is set during a dismissal too and the
    // request would be refused instead of queued.
    if (m_dismissing) {
        // A screen that goes may open the next one on its way out (from its viewDidDisappear):
        // that waits for the dismissal to end, and then opens only where its presenter is still
        // on the window.
        QPointer<ViewController> guard(presenter);
        // The presenter is the context, so if it is destroyed first the work is dropped, and the
        // completion with it.
        whenIdle(presenter, [guard, presented = std::move(presented), animated, completion = std::move(completion)]() mutable {
            if (guard) guard->present(std::move(presented), animated, std::move(completion));
        });
        return;
    }
    if (refuses(presenter, presented.get())) return;

    // Set before the first call out of this class, so that a present() made from within one is
    // refused and a dismissal waits.
    m_transitioning = true;
    auto record = std::make_unique<Presentation>();
    record->presenter = presenter;
    record->presented = presented;
    // Recorded before the layer is shown, since the arriving view can take the focus.
    if (QWidget* opener = m_window->focusHandOver().opener()) record->opener = FocusOpener(opener);
    const ModalPresentationStyle style = presented->modalPresentationStyle();
    record->sheet = isSheetStyle(style);
    // Only the full-screen style hides the presenter and sends it appearance calls. Under a sheet
    // or an over-full-screen layer it stays visible and gets none.
    record->coversPresenter = style == ModalPresentationStyle::FullScreen;
    const auto mode = record->sheet ? PresentationLayer::Mode::Sheet
                      : record->coversPresenter ? PresentationLayer::Mode::FullScreen
                                                : PresentationLayer::Mode::OverFullScreen;
    auto* layer = new PresentationLayer(mode, presented->modalTransitionStyle(),
                                        record->sheet ? presented->sheetPresentationController() : nullptr, m_window);
    record->layer = layer;
    presented->m_window = m_window;
    presented->m_beingPresented = true;
    // Copied out because the record is moved into the list on the next line.
    const bool coversPresenter = record->coversPresenter;
    m_presentations.push_back(std::move(record));
    emit presentedControllersChanged();

    connect(layer, &PresentationLayer::dismissRequested, this, [this, layer] { dismissInteractively(layer); });
    // Frame and safe area are set before the content goes in and the layer is shown, so that it
    // never shows at a default size.
    layer->setGeometry(m_window->contentRect());
    layer->setSafeArea(m_window->safeAreaInsets());
    layer->setContent(presented->view());
    layer->show();
    layer->raise();
    presented->updateSafeAreaInsets();

    QPointer<ViewController> presenterGuard = presenter;
    if (coversPresenter) presenter->beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);
    emit changed();

    // The callback holds the presented controller strongly and the presenter weakly: the first
    // must last until its appearance calls are paired, the second may go meanwhile.
    layer->animateIn(animated, [this, presenterGuard, presented, coversPresenter, completion = std::move(completion)] {
        if (coversPresenter && presenterGuard) {
            // Hidden only now, because the presenter can still be seen around the incoming view
            // while the animation runs.
            if (QWidget* below = visualOf(presenterGuard)) below->hide();
            presenterGuard->endAppearanceTransition();
        }
        presented->m_beingPresented = false;
        presented->endAppearanceTransition();
        // Cleared after the end calls and before changed() and the completion. A present() made
        // from an end call is still refused, while one made by the completion can start at once.
        m_transitioning = false;
        if (PresentationLayer* l = layerOf(presented.get())) m_window->focusHandOver().arrive(l, presented->viewIfLoaded());
        emit changed();
        // The completion may destroy the window and this stack with it, so the members are touched
        // afterwards only if the guard still holds.
        QPointer<PresentationStack> self(this);
        if (completion) completion();
        if (self) runIdleWork();
    });
}

// In a chain root, A, B, C, the records are root-A, A-B and B-C. Dismissing on A finds index 1, so
// B and C leave and A stays.
void PresentationStack::dismissPresented(ViewController* presenter, bool animated, std::function<void()> completion)
{
    const int index = indexOfPresenter(presenter);
    // Nothing to dismiss counts as done: the completion runs at once, even while another
    // transition is under way.
    if (index < 0) {
        if (completion) completion();
        return;
    }
    if (m_transitioning) {
        // A quick answer may close a screen that is still coming in. A presenter gone by then
        // has nothing left to dismiss.
        QPointer<ViewController> guard(presenter);
        // The context is the stack, not the presenter, so the completion runs even if the
        // presenter is gone. The index is looked up again when the work runs: of two queued
        // dismissals on one presenter, the second finds nothing and just completes.
        whenIdle(this, [this, guard, animated, completion = std::move(completion)]() mutable {
            if (guard) dismissPresented(guard, animated, std::move(completion));
            else if (completion) completion();
        });
        return;
    }
    m_transitioning = true;
    m_dismissing = true;

    // Everything from index up leaves; only the top one is animated.
    std::vector<std::shared_ptr<ViewController>> leaving;
    // Copies, because the callback still needs the controllers and layers after their records are
    // erased.
    QList<QPointer<PresentationLayer>> layers;
    for (int i = index; i < int(m_presentations.size()); ++i) {
        leaving.push_back(m_presentations[i]->presented);
        layers << m_presentations[i]->layer;
    }
    // Only the lowest leaving record matters here: the presenters of those above it are leaving
    // themselves.
    const bool revealsPresenter = m_presentations[index]->coversPresenter;
    QPointer<ViewController> presenterGuard = presenter;
    const FocusOpener opener = m_presentations[index]->opener;

    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        (*it)->m_beingDismissed = true;
        (*it)->beginAppearanceTransition(false, animated);
    }
    // The presenter is shown before the animation starts, so that it is there to be seen behind
    // the leaving layer.
    if (revealsPresenter) {
        if (QWidget* below = visualOf(presenter)) below->show();
        presenter->beginAppearanceTransition(true, animated);
    }
    // Stops short of the last layer. With B and C leaving, B is hidden at once and C alone is
    // animated.
    for (int i = 0; i < layers.size() - 1; ++i)
        if (layers[i]) layers[i]->hide();

    PresentationLayer* top = layers.last();
    // The stored index stays right while the animation runs: m_transitioning keeps other
    // presentations and dismissals from changing the list, and windowClosing() abandons the
    // transition.
    auto finish = [this, index, leaving, layers, presenterGuard, revealsPresenter, opener, completion = std::move(completion)] {
        for (const auto& layer : layers) {
            if (!layer) continue;
            if (QWidget* content = layer->takeContent()) {
                content->hide();
                content->setParent(nullptr);
            }
            // The layer may be what is calling this callback, so it is deleted later, from the
            // event loop.
            layer->deleteLater();
            layer->hide();
        }
        // Erased before the end calls, so code run by them no longer finds these controllers
        // presented. A present() made there is queued, as m_dismissing is still set.
        m_presentations.erase(m_presentations.begin() + index, m_presentations.end());
        emit presentedControllersChanged();
        for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
            (*it)->m_window = nullptr;
            (*it)->m_beingDismissed = false;
            (*it)->endAppearanceTransition();
        }
        if (revealsPresenter && presenterGuard) presenterGuard->endAppearanceTransition();
        m_transitioning = false;
        m_dismissing = false;
        emit changed();
        // Before the completion runs: what it presents next (the progress of the action chosen
        // in a sheet) then finds the focus on the control that opened this, and gives it back.
        m_window->returnFocus(opener.control());
        QPointer<PresentationStack> self(this);
        if (completion) completion();
        if (!self) return;
        // A dismissal without animation can start inside a click on one of the leaving views:
        // let go of them once that event has returned, never from within it.
        releaseAfterCurrentEvent(leaving, this);
        runIdleWork();
    };
    if (top) {
        top->animateOut(animated, std::move(finish));
    } else {
        // The layer is already gone, so no animation can call back. Finishing here clears the
        // flags and runs the completion.
        finish();
    }
}

// When the stack is idle the work runs before this returns. Called from work that is itself
// running, it only queues.
void PresentationStack::whenIdle(QObject* context, std::function<void()> work)
{
    if (!work) return;
    m_idleWork.push_back({context, std::move(work)});
    runIdleWork();
}

void PresentationStack::runIdleWork()
{
    // Work asked for by work that is running waits its turn behind what was asked before it.
    if (m_runningIdleWork) return;
    QPointer<PresentationStack> self(this);
    m_runningIdleWork = true;
    // Work that starts a transition ends the loop, and the callback of that transition resumes the
    // queue. The guard is tested first because the work may have destroyed the stack.
    while (self && !m_transitioning && !m_idleWork.empty()) {
        // Taken off the queue before it runs, since the work may add to the same vector.
        IdleWork next = std::move(m_idleWork.front());
        m_idleWork.erase(m_idleWork.begin());
        if (next.context) next.work();
    }
    if (self) m_runningIdleWork = false;
}

// Only the topmost layer can be closed by the user, and not while a transition runs or its
// controller is modal in presentation.
void PresentationStack::dismissInteractively(PresentationLayer* layer)
{
    if (m_transitioning || m_presentations.empty()) return;
    const auto& topRecord = m_presentations.back();
    if (topRecord->layer != layer) return;
    std::shared_ptr<ViewController> presented = topRecord->presented;
    if (presented->isModalInPresentation()) return;
    QPointer<SheetPresentationController> sheet = topRecord->sheet ? presented->sheetPresentationController() : nullptr;
    // didDismiss() tells of a close by the user alone; a direct call of dismissPresented() does
    // not emit it.
    dismissPresented(topRecord->presenter, true, [sheet] {
        if (sheet) emit sheet->didDismiss();
    });
}

// Returns true for a sheet on top even when its controller refuses to close, so the key counts as
// handled.
bool PresentationStack::handleEscape()
{
    if (m_transitioning || m_presentations.empty() || !m_presentations.back()->sheet) return false;
    if (PresentationLayer* layer = m_presentations.back()->layer) {
        dismissInteractively(layer);
        return true;
    }
    return false;
}

// Repeats the placement done in present(), so that layers already up follow the window's new size
// and insets.
void PresentationStack::layout()
{
    for (const auto& p : m_presentations) {
        if (!p->layer) continue;
        p->layer->setGeometry(m_window->contentRect());
        p->layer->setSafeArea(m_window->safeAreaInsets());
    }
}

// True from the start of the covering transition, not only from its end, as the record is listed
// by then.
bool PresentationStack::isCovered(const ViewController* context) const
{
    const int i = indexOfPresenter(context);
    return i >= 0 && m_presentations[i]->coversPresenter;
}

void PresentationStack::windowShown()
{
    for (const auto& p : m_presentations) {
        // If A is a sheet that presents B full screen, A is skipped and only B is told that it
        // appears.
        if (isCovered(p->presented.get())) continue;
        p->presented->beginAppearanceTransition(true, false);
        p->presented->endAppearanceTransition();
    }
}

void PresentationStack::windowHidden()
{
    // Goes from the top down, the order in which a dismissal makes its appearance calls.
    for (auto it = m_presentations.rbegin(); it != m_presentations.rend(); ++it) {
        (*it)->presented->beginAppearanceTransition(false, false);
        (*it)->presented->endAppearanceTransition();
    }
}

} // namespace ornivel
