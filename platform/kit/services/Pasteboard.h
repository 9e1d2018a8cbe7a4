#pragma once

#include "platform/core/Image.h"

#include <QString>

#include <memory>

namespace ornivel {

// The general pasteboard: the desktop clipboard, or a test's fake in its place.
class Pasteboard {
public:
    virtual ~Pasteboard();

    virtual QString string() const = 0;
    virtual void setString(const QString& text) = 0;
    virtual Image image() const = 0;
    virtual void setImage(const Image& image) = 0;
    bool hasStrings() const { return !string().isEmpty(); }

    static std::shared_ptr<Pasteboard> shared();
    static void setShared(std::shared_ptr<Pasteboard> pasteboard);
};

} // namespace ornivel
