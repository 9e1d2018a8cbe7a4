/*
 * Words either kind of failure; when ornivelError() is null, the variant holds an HttpError.
 */
#include "data/network/NetworkError.h"

namespace ornivel {

QString NetworkError::description() const
{
    if (const auto* error = ornivelError()) return error->errorDescription();
    return OrnivelError::readable(httpError()->description());
}

} // namespace ornivel
