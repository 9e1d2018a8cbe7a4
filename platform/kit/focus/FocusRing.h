#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace ornivel {

// The ring around the control that has the keyboard focus, drawn over everything in the window in
// the palette's highlight colour, or in black or white where what lies under the ring would hide
// the highlight (less than 3:1 against it). It follows the control as it or a view around it moves
// (a scroll, a layout) and goes away when the control loses the focus. A control whose visible
// shape is a view inside it (a card inset in its row) has the ring frame that view.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;
    static constexpr int kGap = 2;

    explicit FocusRing(QWidget* window);

    static constexpr double kLeastContrast = 3.0;

    void follow(QWidget* target);
    void clear();
    QWidget* target() const { return m_target; }
    // The colour the ring is drawn in now.
    QColor color() const { return m_color; }

    // The view the ring frames when control has the focus, in place of the control's own bounds.
    static void setFrame(QWidget* control, QWidget* frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void watch(bool on);
    QWidget* framed() const;
    // What lies under the ring's band, drawn without the ring, and the colour that shows on it.
    QColor colorOver(const QRect& band) const;

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
    QColor m_color;
    double m_radius = 8;
    bool m_sampling = false;
};

} // namespace ornivel
