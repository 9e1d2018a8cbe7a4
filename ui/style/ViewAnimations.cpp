#include "ui/style/ViewAnimations.h"

#include "platform/kit/Appearance.h"
#include "platform/kit/LayerHost.h"
#include "ui/style/ViewAlpha.h"

#include <QPointer>
#include <QWidget>

namespace ornivel {

namespace {

const char* const kFlashProperty = "ornivel.flashing";

// Runs the flash cycles of one view; it belongs to the view and goes with it.
class FlashDriver : public QObject {
public:
    FlashDriver(QWidget* view, double duration) : QObject(view), m_view(view), m_duration(duration)
    {
        view->setProperty(kFlashProperty, QVariant::fromValue<QObject*>(this));
    }
    ~FlashDriver() override
    {
        if (m_cycle) Animation::cancel(m_cycle);
    }

    void runCycle()
    {
        QPointer<FlashDriver> self(this);
        m_cycle = Animation::run(
            2 * m_duration, 0, AnimationCurve::Linear,
            [self](double t) {
                if (!self) return;
                const double half = t < 0.5 ? 2 * t : 2 * (1 - t);
                ViewAlpha::setAlpha(self->m_view, 1.0 - 0.5 * easedProgress(AnimationCurve::EaseInOut, half));
            },
            [self](bool finished) {
                if (!self) return;
                self->m_cycle = 0;
                // With animations off a cycle ends inside the call; repeating it would never return.
                if (finished && Animation::areEnabled()) self->runCycle();
            },
            this);
    }

    static FlashDriver* of(const QWidget* view)
    {
        return static_cast<FlashDriver*>(view->property(kFlashProperty).value<QObject*>());
    }

private:
    QWidget* m_view;
    double m_duration;
    Animation::Id m_cycle = 0;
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
    stopFlashing(view);
    auto* driver = new FlashDriver(view, duration);
    driver->runCycle();
}

void ViewAnimations::stopFlashing(QWidget* view)
{
    if (FlashDriver* driver = FlashDriver::of(view)) {
        view->setProperty(kFlashProperty, QVariant());
        delete driver;
        ViewAlpha::setAlpha(view, 1.0);
    }
}

bool ViewAnimations::isFlashing(const QWidget* view)
{
    return FlashDriver::of(view) != nullptr;
}

} // namespace ornivel
