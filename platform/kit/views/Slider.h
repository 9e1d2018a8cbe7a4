#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"

#include <QRectF>
#include <QWidget>

namespace ornivel {

// A slider over a float range. The user drags the thumb or uses the keys as on any desktop
// slider: an arrow moves one step, Page Up and Page Down a page, Home and End go to the ends.
// valueChanged reports each change the user makes, editingFinished the release (or the key).
// setValue() from code is silent.
class Slider : public QWidget {
    Q_OBJECT
public:
    static constexpr double kThumbDiameter = 28.0;
    static constexpr double kTrackHeight = 4.0;

    explicit Slider(QWidget* parent = nullptr);

    float minimumValue() const { return m_min; }
    float maximumValue() const { return m_max; }
    // A range whose maximum is below its minimum is turned round; the value is kept inside it.
    void setRange(float minimum, float maximum);
    void setMinimumValue(float minimum) { setRange(minimum, std::max(minimum, m_max)); }
    void setMaximumValue(float maximum) { setRange(std::min(m_min, maximum), maximum); }
    float value() const { return m_value; }
    void setValue(float value);
    // The value as the slider's own label writes it, which assistive technology reads too.
    virtual QString valueText() const;

    // The keys' steps. Unset (zero), a step is a hundredth of the range and a page a tenth of
    // it, at least two steps. A key lands on the steps counted from the minimum, so a value off
    // them (9.5 with a step of 1) goes to the next one in the key's direction.
    float singleStep() const;
    void setSingleStep(float step);
    float pageStep() const;
    void setPageStep(float step);
    // Where a key moving by amount in direction (+1 or -1) takes value, on the grid of step from
    // minimum and inside the range.
    static float steppedValue(float value, float amount, float step, int direction, float minimum, float maximum);

    Color minimumTrackTintColor() const { return m_minTrack; }
    void setMinimumTrackTintColor(const Color& color);
    Color maximumTrackTintColor() const { return m_maxTrack; }
    void setMaximumTrackTintColor(const Color& color);
    Color thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const Color& color);
    void setThumbImage(const Image& image);

    QRectF trackRect() const;
    QRectF thumbRect() const;
    // Pure geometry of a track: the value at a position, and the position of a value.
    static float valueAt(double x, const QRectF& track, float minimum, float maximum);
    static double positionOf(float value, const QRectF& track, float minimum, float maximum);

    QSize sizeHint() const override { return {200, int(kThumbDiameter) + 4}; }

signals:
    void valueChanged(float value);
    void editingFinished(float value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setValueByUser(float value);

    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    float m_singleStep = 0.0f;
    float m_pageStep = 0.0f;
    bool m_dragging = false;
    double m_grabOffset = 0;
    Color m_minTrack;
    Color m_maxTrack;
    Color m_thumbTint;
    Image m_thumbImage;
};

} // namespace ornivel
