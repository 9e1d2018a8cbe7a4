#pragma once

#include "platform/kit/services/Pasteboard.h"

namespace ornivel::test {

// A pasteboard of its own, so that tests never touch the desktop clipboard.
class RecordingPasteboard : public Pasteboard {
public:
    QString string() const override { return text; }
    void setString(const QString& value) override
    {
        text = value;
        ++writes;
    }
    Image image() const override { return picture; }
    void setImage(const Image& value) override
    {
        picture = value;
        ++writes;
    }

    QString text;
    Image picture;
    int writes = 0;
};

} // namespace ornivel::test
