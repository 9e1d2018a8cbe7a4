#pragma once

#include "platform/kit/lists/CollectionView.h"

#include <QPointer>

namespace ornivel {

// A collection view that fades its empty-state view in after a reload that leaves it without
// items, and out after one that brings some. The owner also makes the same view the background
// view; the field only drives the fading.
class EmptyBackgroundConfigurableCollectionView : public CollectionView {
    Q_OBJECT
public:
    explicit EmptyBackgroundConfigurableCollectionView(std::unique_ptr<CollectionLayout> layout, QWidget* parent = nullptr);

    QWidget* customEmptyBackgroundView() const { return m_emptyView; }
    void setCustomEmptyBackgroundView(QWidget* view) { m_emptyView = view; }

    // The collection's reload, then the fade.
    void reloadData() override;

private:
    QPointer<QWidget> m_emptyView;
};

} // namespace ornivel
