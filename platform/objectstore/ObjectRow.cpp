/*
 * Finds a property by linear search in the name list and uses that index in the value list, so the
 * two must stay equal in length and order.
 */
#include "platform/objectstore/ObjectRow.h"

namespace ornivel {

void ObjectRow::set(const QString& property, PropertyValue value)
{
    const qsizetype index = m_names.indexOf(property);
    if (index >= 0) {
        m_values[index] = std::move(value);
        return;
    }
    // Appending detaches a shared name list, so other rows keep their layout; overwriting above
    // leaves it shared.
    m_names.append(property);
    m_values.append(std::move(value));
}

const PropertyValue* ObjectRow::find(const QString& property) const
{
    const qsizetype index = m_names.indexOf(property);
    return index < 0 ? nullptr : &m_values[index];
}

const PropertyValue& ObjectRow::value(const QString& property) const
{
    static const PropertyValue absent;
    const PropertyValue* found = find(property);
    return found ? *found : absent;
}

bool ObjectRow::operator==(const ObjectRow& other) const
{
    // A property set to an absent value still counts, so such a row differs from an empty one.
    if (m_names.size() != other.m_names.size()) return false;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        const PropertyValue* theirs = other.find(m_names[i]);
        if (!theirs || *theirs != m_values[i]) return false;
    }
    return true;
}

} // namespace ornivel
