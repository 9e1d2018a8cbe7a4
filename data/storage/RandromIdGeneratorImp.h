/*
 * Turns a UUID from the injected provider into text without braces; toUpper is needed because
 * QUuid writes its hexadecimal digits in lower case.
 */
#pragma once

#include "data/storage/RandromIdGenerator.h"
#include "data/storage/UUIDProvider.h"

#include <memory>

namespace ornivel {

class RandromIdGeneratorImp : public RandromIdGenerator {
public:
    explicit RandromIdGeneratorImp(std::shared_ptr<UUIDProvider> uuidProvider) : uuidProvider(std::move(uuidProvider)) {}

    QString generate() override { return uuidProvider->makeUUID().toString(QUuid::WithoutBraces).toUpper(); }

    std::shared_ptr<UUIDProvider> uuidProvider;
};

} // namespace ornivel
