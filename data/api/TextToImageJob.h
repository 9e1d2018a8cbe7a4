#pragma once

#include "data/records/ArtRequest.h"
#include "data/records/UnclipRequest.h"

#include <QString>

namespace ornivel {

// What the generation repository needs of a text-to-image job: its prompt, checked before
// anything is sent, and the two request records it turns into. The job record of the
// text-to-image feature is one.
class TextToImageJob {
public:
    virtual ~TextToImageJob() = default;

    virtual QString jobPrompt() const = 0;
    virtual ArtRequest makeArtRequest() const = 0;
    virtual UnclipRequest makeUnclipRequest() const = 0;

    bool operator==(const TextToImageJob&) const = default;

protected:
    TextToImageJob() = default;
    TextToImageJob(const TextToImageJob&) = default;
    TextToImageJob& operator=(const TextToImageJob&) = default;
};

} // namespace ornivel
