#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace ornivel {

class PresentationLayer;
class ViewController;
class Window;

// The chain of controllers presented in one window, bottom to top, and the transitions between
// them. Only one presentation or dismissal runs at a time. A presentation asked for during a
// presentation is refused; one asked for during a dismissal, and any dismissal asked for
// meanwhile, waits and runs once the transition has ended (after its completion).
class PresentationStack : public QObject {
    Q_OBJECT
public:
    explicit PresentationStack(Window* window);
    ~PresentationStack() override;

    bool isTransitioning() const { return m_transitioning; }

    // presenter is a presentation context: the window's root or a presented controller.
    void present(ViewController* presenter, std::shared_ptr<ViewController> presented, bool animated,
                 std::function<void()> completion);
    // Dismisses what presenter presents and everything presented above it.
    void dismissPresented(ViewController* presenter, bool animated, std::function<void()> completion);

    // Runs work at once when no transition runs, else once the running one has ended (after its
    // completion), in the order asked; dropped when context is gone by then.
    void whenIdle(QObject* context, std::function<void()> work);

    ViewController* presentedBy(const ViewController* presenter) const;
    ViewController* presenterOf(const ViewController* presented) const;
    bool isPresentedAsSheet(const ViewController* presented) const;
    // Presented controllers, bottom to top.
    QList<ViewController*> presentedControllers() const;
    PresentationLayer* layerOf(const ViewController* presented) const;
    // Whether a full-screen presentation made by this context hides it.
    bool isCovered(const ViewController* context) const;

    // Window hooks.
    void layout();
    void windowShown();
    void windowHidden();
    // The window is going away: everything presented leaves at once, without appearance calls.
    void windowClosing();
    // Escape pressed in the window outside any layer: closes the top sheet when it allows it.
    bool handleEscape();

signals:
    // A presentation or dismissal began or ended.
    void changed();
    // The list of presented controllers changed: one came in (as its transition begins) or some
    // left (as their dismissal ends).
    void presentedControllersChanged();

private:
    // Whether the presentation cannot be made now (another under way, the presenter presenting
    // already, the screen on show already); each refusal is logged.
    bool refuses(const ViewController* presenter, const ViewController* presented) const;
    struct Presentation;

    int indexOfPresenter(const ViewController* presenter) const;
    int indexOfPresented(const ViewController* presented) const;
    QWidget* visualOf(const ViewController* context) const;
    void dismissInteractively(PresentationLayer* layer);
    void runIdleWork();

    Window* m_window;
    std::vector<std::unique_ptr<Presentation>> m_presentations;
    bool m_transitioning = false;
    bool m_dismissing = false;
    struct IdleWork {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    std::vector<IdleWork> m_idleWork;
    bool m_runningIdleWork = false;
};

} // namespace ornivel
