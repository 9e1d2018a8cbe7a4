#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace ornivel {

// Fonts by face name, as the screens give them: "Family-Weight" ("Gilroy-SemiBold") or a plain
// family. Sizes are in points of the phone-shaped window, which are device-independent pixels.
// Font files under ":/ornivel/fonts/" are registered on first use.
class Fonts {
public:
    // The named face when it is installed or bundled; nothing otherwise.
    static std::optional<QFont> named(const QString& face, double size);
    // The named face, or the system font of the same size and the weight the name carries.
    static QFont namedOrSystem(const QString& face, double size);
    static QFont system(double size, QFont::Weight weight = QFont::Normal);

    // The weight a face name ends in ("-SemiBold" -> DemiBold); Normal when it names none.
    static QFont::Weight weightOfFace(const QString& face);

private:
    static void registerBundledFonts();
};

} // namespace ornivel
