#pragma once

#include "ui/tips/HighlightInteractualGeometry.h"
#include "ui/tips/TipOverlayView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace ornivel {

class Label;
class Layer;

// The first-use walkthrough's overlay: the window dimmed (black at 40 %) but for a rounded hole
// around the control to use next, two soft circles and an endless ripple at the hole's centre,
// and a white bubble with the instruction under the hole. Touches inside the hole reach the
// control below; every other touch is swallowed (tapSwallowed() says where) and does nothing.
//
// How the walkthrough's screen drives it:
//     QPointer<HighlightInteractualOverlay> overlay =
//         HighlightInteractualOverlay::show(promptView, "Tap and describe the artwork you want AI to create.", 20);
//     overlay->updateHighlight("Tap on the generate button to create your artwork.", generateButton);
//     overlay->removeFromSuperview();   // when the user has acted
// The hole follows the control it was given through every move and resize. The keyboard keeps to
// it too: Tab walks only the highlighted control's stops, Return or Space does what a tap in the
// hole does (also Return in a text box the highlight has left), and Escape asks to skip.
class HighlightInteractualOverlay : public TipOverlayView {
    Q_OBJECT
public:
    static constexpr double kDimAlpha = 0.4;
    static constexpr double kBubbleCornerRadius = 10;
    static constexpr double kRippleSide = 28;
    static constexpr double kRippleDuration = 1.0;
    static constexpr double kRippleScale = 3;
    static inline const QString kRippleKey = QStringLiteral("rippleEffect");

    // frame and highlightRect in the host's coordinates.
    HighlightInteractualOverlay(QWidget* host, const QRectF& frame, const QRectF& highlightRect, const QString& infoText,
                                double cornerRadius);
    ~HighlightInteractualOverlay() override;

    // Builds the overlay over the target's window around the target (following it) and shows it on top.
    static HighlightInteractualOverlay* show(QWidget* target, const QString& infoText, double cornerRadius);

    // Moves the hole and the bubble to the next control: a fixed rectangle in the host's
    // coordinates, or a widget the hole then follows.
    void updateHighlight(const QString& text, const QRectF& rect);
    void updateHighlight(const QString& text, QWidget* target);

    QRectF transparentRect() const { return m_geometry.hole; }
    double cornerRadius() const { return m_cornerRadius; }
    const HighlightInteractualGeometry& tipGeometry() const { return m_geometry; }
    QWidget* infoContainer() const { return m_infoContainer; }
    Label* infoLabel() const { return m_infoLabel; }
    const QList<std::shared_ptr<Layer>>& staticCircleLayers() const { return m_staticCircleLayers; }
    Layer* rippleLayer() const { return m_rippleLayer.get(); }

signals:
    // Escape: the user skips the walkthrough; the screen that drives it ends it.
    void skipRequested();

protected:
    void relayout() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupOverlay();
    void addStaticCircles(const QPointF& at);
    void addRippleLayer(const QPointF& at);
    void setupRippleAnimation();
    void repositionRipple();
    void follow(QWidget* target);
    void watchKeysOf(QWidget* focused);
    void focusHighlight();
    // False when the bubble already says this.
    bool setInfoText(const QString& text);
    bool inOtherDialog(const QWidget* focused) const;

    QRectF m_highlightRect;
    bool m_moved = false;
    double m_cornerRadius;
    HighlightInteractualGeometry m_geometry;
    QList<std::shared_ptr<Layer>> m_staticCircleLayers;
    std::shared_ptr<Layer> m_rippleLayer;
    QWidget* m_infoContainer;
    Label* m_infoLabel;
    QPointer<QWidget> m_keysWatched;
    QMetaObject::Connection m_focusWatch;
};

} // namespace ornivel
