#pragma once

#include "ui/tips/ComponentOnboardingProtocol.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// The host of a negative-prompt field; it owns the value that goes into the request.
class NegativePromptDelegate : public ComponentOnboardingProtocol {
public:
    virtual void negativePromptDidChange(const QString& text) = 0;
    virtual void negativePromptPinDidChange(bool pinned) = 0;
    virtual void negativePromptTagsDidChange(const QStringList& tags) = 0;
};

} // namespace ornivel
