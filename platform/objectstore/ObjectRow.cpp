#include "platform/objectstore/ObjectRow.h"

namespace ornivel {

void ObjectRow::set(const QString& property, PropertyValue value)
{
    for (auto& entry : m_values) {
        if (entry.first == property) {
            entry.second = std::move(value);
            return;
        }
    }
    m_values.append({property, std::move(value)});
}

const PropertyValue* ObjectRow::find(const QString& property) const
{
    for (const auto& entry : m_values) {
        if (entry.first == property) return &entry.second;
    }
    return nullptr;
}

const PropertyValue& ObjectRow::value(const QString& property) const
{
    static const PropertyValue absent;
    const PropertyValue* found = find(property);
    return found ? *found : absent;
}

bool ObjectRow::operator==(const ObjectRow& other) const
{
    if (m_values.size() != other.m_values.size()) return false;
    for (const auto& entry : m_values) {
        const PropertyValue* theirs = other.find(entry.first);
        if (!theirs || *theirs != entry.second) return false;
    }
    return true;
}

} // namespace ornivel
