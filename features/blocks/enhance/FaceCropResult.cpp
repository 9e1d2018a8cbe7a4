/*
 * Builds each outcome through a named factory over a private constructor, so a payload is only
 * ever set together with the case it belongs to.
 */
#include "features/blocks/enhance/FaceCropResult.h"

namespace ornivel {

FaceCropResult FaceCropResult::success(QImage cropped)
{
    FaceCropResult result(Case::success);
    result.m_cropped = std::move(cropped);
    return result;
}

FaceCropResult FaceCropResult::failure(PlatformError error)
{
    FaceCropResult result(Case::failure);
    result.m_error = std::move(error);
    return result;
}

FaceCropResult FaceCropResult::notFound()
{
    return FaceCropResult(Case::notFound);
}

} // namespace ornivel
