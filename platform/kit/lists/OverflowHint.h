#pragma once

#include <QPointer>
#include <QWidget>

namespace ornivel {

class CollectionView;

// A round arrow at the edge of a horizontal strip while more of it lies beyond that edge: it shows
// that the strip scrolls, and a click (or Enter) scrolls it on by most of its width. The strip
// keeps a gutter clear for each arrow shown, so an arrow never covers an item. Drawn in the
// palette's colours, so it reads in light and dark.
class OverflowHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDiameter = 28;
    static constexpr int kGutter = kDiameter + 4;

    // Adds the two hints (leading and trailing) to the strip; they go with it.
    static void attach(CollectionView* strip);

    OverflowHint(CollectionView* strip, bool trailing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update_();
    void scrollOn();
    void reserveGutters();

    QPointer<CollectionView> m_strip;
    bool m_trailing;
    bool m_wanted = false;
};

} // namespace ornivel
