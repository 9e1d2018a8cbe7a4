/*
 * Declares a spinner that is hidden until started and, by default, hides again when stopped. Being
 * animated and being visible are separate: hiding the widget pauses the ticks but leaves
 * isAnimating() true.
 */
#pragma once

#include "platform/dispatch/Scheduler.h"
#include "platform/kit/base/Color.h"

#include <QWidget>

namespace ornivel {

// A spinning indicator, turned by the scheduler while it animates and is visible.
class ActivityIndicator : public QWidget {
    Q_OBJECT
public:
    enum class Style { Medium, Large };

    // Twelve ticks make one full turn, as the ring has twelve spokes.
    static constexpr double kTickInterval = 1.0 / 12.0;

    explicit ActivityIndicator(Style style = Style::Medium, QWidget* parent = nullptr);
    ~ActivityIndicator() override;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);

    Color color() const { return m_color; }
    void setColor(const Color& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleTick();

    Style m_style;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    // The index of the brightest spoke, 0 to 11.
    int m_phase = 0;
    // The pending tick, or 0 when none is booked.
    Scheduler::TaskId m_tick = 0;
    Color m_color;
};

} // namespace ornivel
