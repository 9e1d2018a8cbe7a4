#pragma once

#include <QLayout>
#include <QList>

namespace ornivel {

// The layout of a view whose content is pinned to its edges (addAndPin): it places that content
// by its pins inside the rectangle it is given, and reports the content's minimum plus the pins'
// insets as the view's, so that a layout holding the view, or a screen that scrolls its overflow,
// keeps the content whole instead of squeezing it. It asks for no size of its own beyond that, and
// content that scrolls its own overflow asks for no minimum.
class PinnedContentLayout : public QLayout {
    Q_OBJECT
public:
    // Lets view's superview hold it as pinned content. A superview with a layout of another kind
    // keeps it, and the view stays placed by its pins alone.
    static void hold(QWidget* view);
    // The layout that holds the view, if its superview has one.
    static PinnedContentLayout* holding(const QWidget* view);

    explicit PinnedContentLayout(QWidget* parent);
    ~PinnedContentLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QSize sizeHint() const override { return QSize(-1, -1); }
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return {}; }
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> m_items;
};

} // namespace ornivel
