#pragma once

#include "platform/kit/views/Slider.h"

#include <QPointer>
#include <QRectF>

namespace ornivel {
class ImageView;
class Label;

// A slider that shows a bubble with its whole-number value above the thumb while it is dragged.
// The bubble stands above the slider's own bounds, so it is shown in the slider's window (Qt
// clips a child to its parent); its frame is kept in the slider's coordinates all the same.
class SliderWithLabel : public Slider {
    Q_OBJECT
public:
    static constexpr double kBubbleWidth = 28;
    static constexpr double kBubbleHeight = 40;
    static constexpr double kBubbleImageHeight = 34;
    static constexpr double kBubbleRise = 40;
    static constexpr double kLabelCentreMultiplier = 0.85;

    explicit SliderWithLabel(QWidget* parent = nullptr);
    ~SliderWithLabel() override;

    QWidget* backView() const { return m_backView; }
    // The bubble's view kept hidden: a drag shows no bubble.
    bool isBackViewHidden = false;
    ImageView* imageView() const { return m_imageView; }
    Label* thumbLabel() const { return m_thumbLabel; }

    // The bubble's frame in the slider's coordinates: centred over the thumb, 40 above its top.
    QRectF backViewFrame() const { return m_backViewFrame; }
    // Whether the bubble is in the view tree (only while a drag runs).
    bool isShowingBubble() const;

    // A value as the bubble writes it: truncated toward zero, in decimal digits.
    static QString thumbText(float value);
    QString valueText() const override { return thumbText(value()); }
    static QRectF bubbleFrame(const QRectF& thumb);

    // Puts the label's text and the bubble's frame in step with the value and the bounds.
    void layoutSubviews();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void assembleBubble();
    void showBubble();
    void hideBubble();
    void placeBubble();

    QPointer<QWidget> m_backView; // a child of the window while shown, of nobody otherwise
    ImageView* m_imageView;
    Label* m_thumbLabel;
    QRectF m_backViewFrame;
    bool m_tracking = false;
};

} // namespace ornivel
