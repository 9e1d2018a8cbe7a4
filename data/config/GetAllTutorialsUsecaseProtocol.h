#pragma once

#include "data/records/AllTutorialsModel.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "all_tutorials" as the tutorial groups; none while there is no configuration
// or the value does not decode. Read synchronously, anew on every call; never fails.
class GetAllTutorialsUsecaseProtocol {
public:
    virtual ~GetAllTutorialsUsecaseProtocol() = default;
    virtual std::optional<QList<AllTutorialsModel>> execute() const = 0;
};

} // namespace ornivel
