#pragma once

#include "ui/style/FontFace.h"

#include <QFont>
#include <QString>

#include <optional>

namespace ornivel {

// The one table of the app's font faces: every screen takes its fonts from here. Face names are
// the app constants ("Gilroy-SemiBold"); a face that cannot be loaded falls back to the system
// font of the same size and weight.
class Typography {
public:
    static QString faceName(FontFace face);
    // The face a weight name gives ("Regular", "Medium", "SemiBold", "Bold"); nothing otherwise.
    static std::optional<FontFace> faceNamed(const QString& weight);

    static QFont font(FontFace face, double size);
    // Nothing when the face cannot be loaded, for callers that keep their own fallback.
    static std::optional<QFont> installedFont(FontFace face, double size);
};

} // namespace ornivel
