#pragma once

#include "platform/kit/views/Button.h"

namespace ornivel {

// The "x" that closes a sheet, a heading, a card or clears a field: an icon drawn in the colour
// of the text around it, a square of the given side, the pointing cursor, and one localised name
// that screen readers and the tooltip both say. The screen attaches its action and may set a
// ground or another tint where the icon lies over a picture.
class CloseIconButton : public Button {
    Q_OBJECT
public:
    enum class Tint { onSurface, onSurfaceVariant };
    struct Look {
        QString icon = QStringLiteral("closeIcon");
        int side = 32;
        Tint tint = Tint::onSurface;
        QString nameKey = QStringLiteral("Close"); // "Clear" where it empties a field
    };

    explicit CloseIconButton(QWidget* parent, const Look& look);
    explicit CloseIconButton(QWidget* parent) : CloseIconButton(parent, Look()) {}
};

} // namespace ornivel
