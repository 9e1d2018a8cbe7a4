#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// The format in which saved pictures are written; kept in the user defaults as its text.
enum class ImageSaveFormat { jpg, png, webp, pdfStandard, pdfPrint };

template <>
struct RawValues<ImageSaveFormat> {
    static constexpr std::array table{
        std::pair{ImageSaveFormat::jpg, "jpg"},
        std::pair{ImageSaveFormat::png, "png"},
        std::pair{ImageSaveFormat::webp, "webp"},
        std::pair{ImageSaveFormat::pdfStandard, "pdfStandard"},
        std::pair{ImageSaveFormat::pdfPrint, "pdfPrint"},
    };
};

} // namespace ornivel
