#pragma once

#include <QObject>
#include <QPointer>

class QLayout;
class QScrollBar;
class QWidget;

namespace ornivel {

// Lets a controller's view scroll as a whole while its layout needs more height than the view
// has (a small window, a large scale): the layout keeps its full height and moves up and down
// inside the view, by the wheel, a drag (over a control too), its scroll bar, or the focus
// moving to a control out of sight. While everything fits, nothing changes.
class ViewOverflowScroll : public QObject {
    Q_OBJECT
public:
    // Once per view; goes with it.
    static ViewOverflowScroll* attach(QWidget* view);
    static ViewOverflowScroll* of(const QWidget* view);

    // The height a view's layout needs at the view's width (0 without a layout).
    static int neededHeight(const QWidget* view);

    // How far the content is scrolled, and how far it can be (0 while it fits).
    int offset() const { return m_offset; }
    int maximumOffset() const { return m_maximum; }
    void setOffset(int offset);
    // Scrolls the least that shows the widget (a descendant of the view).
    void ensureVisible(const QWidget* widget);

    // Lays the view's layout out again for the view's size and the offset; the view's
    // controller calls it after each of its layout passes.
    void relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ViewOverflowScroll(QWidget* view);
    static void forget(QLayout* layout);
    static void shift(QLayout* layout, int dy);
    void onFocusChanged(QWidget* now);

    QPointer<QWidget> m_view;
    QScrollBar* m_bar = nullptr;
    int m_offset = 0;
    int m_maximum = 0;
    bool m_applying = false;
};

} // namespace ornivel
