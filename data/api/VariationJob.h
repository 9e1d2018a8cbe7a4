#pragma once

#include "data/records/VariateApiParameters.h"
#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// What the generation repository needs of a variation job: its prompt (which may be absent, but
// not empty) and source picture, and the parameters it turns into. The variation record of the
// results feature is one.
class VariationJob {
public:
    virtual ~VariationJob() = default;

    virtual std::optional<QString> jobPrompt() const = 0;
    virtual std::optional<Image> jobImage() const = 0;
    virtual VariateApiParameters makeApiParameters() const = 0;

    bool operator==(const VariationJob&) const = default;

protected:
    VariationJob() = default;
    VariationJob(const VariationJob&) = default;
    VariationJob& operator=(const VariationJob&) = default;
};

} // namespace ornivel
