#include "data/network/NetworkError.h"

namespace ornivel {

QString NetworkError::description() const
{
    if (const auto* error = ornivelError()) return error->errorDescription();
    return httpError()->description();
}

} // namespace ornivel
