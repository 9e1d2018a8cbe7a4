#pragma once

#include <QPointer>
#include <QWidget>

namespace ornivel {

// The ring around the control that has the keyboard focus, drawn in the palette's highlight
// colour over everything in the window. It follows the control as it or a view around it moves
// (a scroll, a layout) and goes away when the control loses the focus.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;
    static constexpr int kGap = 2;

    explicit FocusRing(QWidget* window);

    void follow(QWidget* target);
    void clear();
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void watch(bool on);

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

} // namespace ornivel
