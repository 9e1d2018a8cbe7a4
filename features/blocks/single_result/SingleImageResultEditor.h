#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace ornivel {

class Image;

// An editing screen that the single-image result screen's "Keep" returns to. An editor that goes
// on with the kept picture itself takes it back in place; one that starts afresh names the
// storyboard and identifier of a new screen, which takes the picture and stands in its place.
class SingleImageResultEditor {
public:
    virtual ~SingleImageResultEditor() = default;
    virtual void takeResultBack(const Image& image) = 0;
    // Storyboard and identifier of the fresh editor; none: this one takes the result back.
    virtual std::optional<std::pair<QString, QString>> freshEditorIdentifier() const { return std::nullopt; }
};

} // namespace ornivel
