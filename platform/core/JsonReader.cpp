/*
 * Looks up members of one JSON object and keeps the first failure.
 */
#include "platform/core/JsonReader.h"

namespace ornivel::json {

Reader::Reader(const Value& object)
{
    // Otherwise m_object stays null, so required and optional must test m_error before they call
    // find.
    if (object.is_object()) m_object = &object;
    else fail({{}, QStringLiteral("expected an object, found ") + kindName(object)});
}

const Value* Reader::find(const char* key) const
{
    const auto it = m_object->find(key);
    if (it == m_object->end() || it->is_null()) return nullptr;
    return &*it;
}

void Reader::fail(Error error)
{
    if (!m_error) m_error = std::move(error);
}

} // namespace ornivel::json
