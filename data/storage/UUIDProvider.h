#pragma once

#include <QUuid>

namespace ornivel {

class UUIDProvider {
public:
    virtual ~UUIDProvider() = default;
    // A new random UUID.
    virtual QUuid makeUUID() = 0;
};

} // namespace ornivel
