#pragma once

#include "platform/kit/lists/LayoutAttributes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace ornivel {

class CollectionViewCell;

// The cells of a collection view that are not on screen, by reuse identifier, and the factories
// that make new ones. New cells become hidden children of the owner (the viewport).
class CellReusePool {
public:
    using Factory = std::function<CollectionViewCell*()>;

    explicit CellReusePool(QWidget* owner) : m_owner(owner) {}

    void registerCell(const QString& reuseIdentifier, Factory factory);
    void registerSupplementary(LayoutAttributes::Kind kind, const QString& reuseIdentifier, Factory factory);

    // A pooled cell (after prepareForReuse), else a new one; nullptr, with a diagnostics line,
    // when nothing is registered under the identifier.
    CollectionViewCell* dequeue(const QString& reuseIdentifier);
    CollectionViewCell* dequeueSupplementary(LayoutAttributes::Kind kind, const QString& reuseIdentifier);
    // Hides the cell and keeps it for reuse; a cell no factory made is deleted.
    void recycle(CollectionViewCell* cell);

    int pooledCount() const;

private:
    static QString supplementaryKey(LayoutAttributes::Kind kind, const QString& identifier);
    CollectionViewCell* take(const QString& key, const QHash<QString, Factory>& factories, const char* caller);

    QWidget* m_owner;
    QHash<QString, Factory> m_factories;
    QHash<QString, Factory> m_supplementaryFactories;
    QHash<QString, QList<CollectionViewCell*>> m_pool;
};

} // namespace ornivel
