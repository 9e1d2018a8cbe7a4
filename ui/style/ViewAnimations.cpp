#include "ui/style/ViewAnimations.h"

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/ViewAlpha.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ornivel {

namespace {

// Every flashing view of the program on one clock: one frame task however many views flash, so
// a grid of placeholders changes in one repaint a frame. A view that is not on screen is not
// driven (it takes up its cycle where it stands when it shows again), and while no flashing view
// is on screen nothing runs at all.
class FlashClock : public QObject {
public:
    static FlashClock& shared()
    {
        static FlashClock* clock = new FlashClock;
        return *clock;
    }

    void add(QWidget* view, double duration)
    {
        remove(view);
        view->installEventFilter(this);
        m_views.push_back(Flashing{view, std::max(duration, 0.0), Scheduler::current().now()});
        wake();
    }

    bool remove(QWidget* view)
    {
        const auto it = std::find_if(m_views.begin(), m_views.end(), [view](const Flashing& f) { return f.view == view; });
        if (it == m_views.end()) return false;
        view->removeEventFilter(this);
        m_views.erase(it);
        return true;
    }

    bool contains(const QWidget* view) const
    {
        return std::any_of(m_views.begin(), m_views.end(), [view](const Flashing& f) { return f.view == view; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            const double now = Scheduler::current().now();
            for (const Flashing& f : m_views)
                if (f.view == watched) apply(f, now);
            wake();
        }
        return false;
    }

private:
    struct Flashing {
        QPointer<QWidget> view;
        double duration;
        double start;
    };

    static void apply(const Flashing& f, double now)
    {
        if (!f.view || f.duration <= 0) return;
        const double cycle = 2 * f.duration;
        const double t = std::fmod(std::max(0.0, now - f.start), cycle) / cycle;
        const double half = t < 0.5 ? 2 * t : 2 * (1 - t);
        // In steps a screen can show, so that a frame that would change nothing repaints nothing.
        const double alpha = 1.0 - 0.5 * easedProgress(AnimationCurve::EaseInOut, half);
        ViewAlpha::setAlpha(f.view, std::round(alpha * 255) / 255);
    }

    bool anyOnScreen() const
    {
        return std::any_of(m_views.begin(), m_views.end(), [](const Flashing& f) { return f.view && f.view->isVisible(); });
    }

    // Asks for the next frame when a view on screen needs one and none is asked for yet on the
    // clock in use (tests replace the clock; a frame asked of a replaced one never comes).
    void wake()
    {
        const std::shared_ptr<Scheduler> scheduler = Scheduler::currentShared();
        if (m_frame != 0 && m_frameScheduler.lock() == scheduler) return;
        m_frame = 0;
        // With animations off a flashing view keeps alpha 1, as a cycle that ends inside its call does.
        if (!Animation::areEnabled() || !anyOnScreen()) return;
        m_frameScheduler = scheduler;
        m_frame = scheduler->schedule(Animation::kFrameInterval, this, [this] {
            m_frame = 0;
            frame();
        });
    }

    void frame()
    {
        m_views.erase(std::remove_if(m_views.begin(), m_views.end(), [](const Flashing& f) { return !f.view; }), m_views.end());
        const double now = Scheduler::current().now();
        for (const Flashing& f : m_views)
            if (f.view->isVisible()) apply(f, now);
        wake();
    }

    std::vector<Flashing> m_views;
    Scheduler::TaskId m_frame = 0;
    std::weak_ptr<Scheduler> m_frameScheduler;
};

} // namespace

Animation::Id ViewAnimations::animateAlpha(QWidget* view, double alpha, double duration, double delay,
                                           Animation::Completion completion)
{
    QPointer<QWidget> target(view);
    auto from = std::make_shared<double>(ViewAlpha::alpha(view));
    auto started = std::make_shared<bool>(false);
    return Animation::run(
        duration, delay, AnimationCurve::EaseIn,
        [target, from, started, alpha](double progress) {
            if (!target) return;
            // The fade starts from the alpha shown when it begins, after any delay.
            if (!*started) {
                *started = true;
                *from = ViewAlpha::alpha(target);
            }
            ViewAlpha::setAlpha(target, *from + (alpha - *from) * progress);
        },
        std::move(completion), view);
}

Animation::Id ViewAnimations::fadeIn(QWidget* view, double duration, double delay, Animation::Completion completion)
{
    return animateAlpha(view, 1.0, duration, delay, std::move(completion));
}

Animation::Id ViewAnimations::fadeOut(QWidget* view, double duration, double delay, Animation::Completion completion)
{
    return animateAlpha(view, 0.0, duration, delay, std::move(completion));
}

Animation::Id ViewAnimations::showWithFade(QWidget* view, double duration, Animation::Completion completion)
{
    ViewAlpha::setAlpha(view, 0.0);
    view->show();
    QPointer<QWidget> target(view);
    return Animation::run(
        duration, 0, AnimationCurve::EaseInOut,
        [target](double progress) {
            if (target) ViewAlpha::setAlpha(target, progress);
        },
        std::move(completion), view);
}

void ViewAnimations::transitionBackgroundColor(QWidget* view, const std::optional<Color>& color, double duration,
                                               std::function<void(bool)> completion)
{
    Layer& layer = LayerHost::of(view).backLayer();
    const UserInterfaceStyle style = Appearance::styleOf(view);
    QColor from = layer.backgroundColor().isValid() ? layer.backgroundColor().resolved(style) : QColor(0, 0, 0, 0);
    const Color target = color.value_or(Color());
    QColor to = target.isValid() ? target.resolved(style) : QColor(from.red(), from.green(), from.blue(), 0);
    if (!from.isValid()) from = QColor(to.red(), to.green(), to.blue(), 0);
    layer.setBackgroundColor(target);
    LayerAnimation fade = LayerAnimation::basic(LayerProperty::BackgroundColor, from, to, duration);
    fade.curve = AnimationCurve::EaseInOut;
    fade.completion = std::move(completion);
    layer.addAnimation(std::move(fade), QStringLiteral("backgroundColor"));
}

void ViewAnimations::startFlashing(QWidget* view, float duration)
{
    if (!view) return;
    ViewAlpha::setAlpha(view, 1.0);
    FlashClock::shared().add(view, duration);
}

void ViewAnimations::stopFlashing(QWidget* view)
{
    if (view && FlashClock::shared().remove(view)) ViewAlpha::setAlpha(view, 1.0);
}

bool ViewAnimations::isFlashing(const QWidget* view)
{
    return view && FlashClock::shared().contains(view);
}

} // namespace ornivel
