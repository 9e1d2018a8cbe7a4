/*
 * Declares the pasteboard backed by the system clipboard; it has no fields, so separate instances
 * share the same contents.
 */
#pragma once

#include "platform/kit/services/Pasteboard.h"

namespace ornivel {

// The desktop clipboard (QClipboard).
class SystemPasteboard : public Pasteboard {
public:
    QString string() const override;
    void setString(const QString& text) override;
    Image image() const override;
    void setImage(const Image& image) override;
};

} // namespace ornivel
