#pragma once

namespace ornivel {

// The kinds of value a stored property holds, and how each sits in its SQLite column:
// Integer and Boolean as INTEGER, Text as TEXT, Date as INTEGER milliseconds since the epoch (UTC),
// Uuid as TEXT in its 8-4-4-4-12 form, TextList as TEXT holding a JSON array of texts and nulls.
enum class PropertyType {
    Integer,
    Boolean,
    Text,
    Date,
    Uuid,
    TextList,
};

} // namespace ornivel
