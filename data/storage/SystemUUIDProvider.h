/*
 * Draws a new random identifier from Qt on each call.
 */
#pragma once

#include "data/storage/UUIDProvider.h"

namespace ornivel {

class SystemUUIDProvider : public UUIDProvider {
public:
    QUuid makeUUID() override { return QUuid::createUuid(); }
};

} // namespace ornivel
