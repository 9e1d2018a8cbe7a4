#pragma once

#include <QString>

namespace ornivel {

// Names of the four faces of the app's typeface; screens fall back to the system font when a
// face cannot be loaded.
struct AppConstants {
    static inline const QString boldFont = QStringLiteral("Gilroy-Bold");
    static inline const QString mediumFont = QStringLiteral("Gilroy-Medium");
    static inline const QString regularFont = QStringLiteral("Gilroy-Regular");
    static inline const QString semiboldFont = QStringLiteral("Gilroy-SemiBold");
};

} // namespace ornivel
