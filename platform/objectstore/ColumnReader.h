#pragma once

#include "platform/objectstore/PropertyValue.h"

#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QUuid>

namespace ornivel {

// The columns of the row a read is on, in the class's property order, for a mapping that fills
// its object straight from them with no row of values in between. Valid only during the visit.
// Each typed read gives what the store's row read gives for a column of that type.
class ColumnReader {
public:
    virtual ~ColumnReader() = default;
    virtual bool isNull(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual QString text(int column) const = 0;
    // The column's bytes, for ASCII values parsed in place.
    virtual QLatin1StringView latin1(int column) const = 0;
    virtual TextList textList(int column) const = 0;

    template <typename V>
    V get(int column) const;
};

template <> inline qint64 ColumnReader::get<qint64>(int column) const { return integer(column); }
template <> inline bool ColumnReader::get<bool>(int column) const { return integer(column) != 0; }
template <> inline QString ColumnReader::get<QString>(int column) const { return text(column); }
template <> inline QDateTime ColumnReader::get<QDateTime>(int column) const
{
    return QDateTime::fromMSecsSinceEpoch(integer(column), Qt::UTC);
}
template <> inline QUuid ColumnReader::get<QUuid>(int column) const { return QUuid::fromString(latin1(column)); }
template <> inline TextList ColumnReader::get<TextList>(int column) const { return textList(column); }

} // namespace ornivel
