#pragma once

#include <QPoint>
#include <QScrollArea>

namespace ornivel {

// A scroll view around one content view; the wheel, the scroll bar and a drag scroll it. With scrolling off it neither scrolls nor shows bars, leaves wheel events
// to what encloses it, and asks for its content's whole height, so that what holds it shows (or
// scrolls to) all of it.
class ScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);

    // The content keeps the view's width and grows downwards with its own height.
    void setContentView(QWidget* content);
    QWidget* contentView() const { return widget(); }

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    void setShowsScrollIndicators(bool shows);
    // Held, the wheel, a drag, the keys and the bar leave the offset where it is, and
    // setContentOffset still moves it; unlike scrolling off, no size changes.
    bool isOffsetHeld() const { return m_offsetHeld; }
    void setOffsetHeld(bool held);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint& offset);
    void scrollToTop() { setContentOffset(QPoint(contentOffset().x(), 0)); }

    QSize minimumSizeHint() const override;

signals:
    void didScroll(const QPoint& offset);

protected:
    void wheelEvent(QWheelEvent* event) override;
    // Keys held with Alt (Alt+Left goes back) are the window's, not the scrolling's.
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyBars();

    bool m_scrollEnabled = true;
    bool m_showsIndicators = true;
    bool m_offsetHeld = false;
};

} // namespace ornivel
