#pragma once

#include "platform/kit/base/Color.h"

#include <QString>

#include <optional>

namespace ornivel {

// The texts and primary-button colours of one kind of shared dialog. No secondary text means
// no secondary button.
struct DialogContent {
    QString title;
    QString message;
    QString primaryButtonText;
    std::optional<QString> secondaryButtonText;
    std::optional<Color> primaryButtonColor;
    std::optional<Color> primaryButtonTextColor;
    // The primary button closes the dialog as its cross does (the owner hears didClose).
    bool primaryCloses = false;

    bool operator==(const DialogContent&) const = default;
};

} // namespace ornivel
