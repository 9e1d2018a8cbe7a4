#pragma once

#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"

#include <concepts>

namespace ornivel {

// A plain value type that maps to one stored class:
//   static const ObjectSchema& schema();
//   ObjectRow toRow() const;
//   static T fromRow(const ObjectRow&);
template <typename T>
concept StoredObject = requires(const T& object, const ObjectRow& row) {
    { T::schema() } -> std::same_as<const ObjectSchema&>;
    { object.toRow() } -> std::same_as<ObjectRow>;
    { T::fromRow(row) } -> std::same_as<T>;
};

} // namespace ornivel
