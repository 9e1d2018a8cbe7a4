#pragma once

#include "data/api/ImageRemixJob.h"
#include "data/records/IRSingleRequest.h"
#include "data/config/RemoteConfigReaders.h"
#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// The settings of one image-remix job, handed from the input screen to the result screen and kept
// with every picture it produced. A plain value: copies are independent, pictures compare as
// objects. The member defaults are those of a job made before any remote configuration exists.
struct ImageRemixDetail : ImageRemixJob {
    qint64 model_version = 1;
    QString prompt;
    std::optional<Image> image;         // the cropped picture that is sent
    std::optional<Image> originalImage; // as picked, before cropping; never sent
    qint64 strength = 70;
    std::optional<qint64> style_id;          // kept with the job; not sent
    std::optional<qint64> styleIdentifierId; // catalogue id of the chosen remix style
    std::optional<qint64> modelIdentifier;   // catalogue id of the chosen remix model
    QString control = QStringLiteral("scribble"); // the chosen mode's parameter
    std::optional<quint64> seed;
    std::optional<QString> negative_prompt;
    float cfg = 9.5f;
    bool isFixedSeed = false;

    // A new job: the defaults above with the remote default control mode.
    static ImageRemixDetail init(const RemoteConfigReaders& readers = RemoteConfigReaders::current());

    // The remix request: the prompt followed by the chosen style's texts, "style_id" the chosen
    // model's service id (absent when no catalogue model matches), the rest copied.
    IRSingleRequest makeRemixRequest(const RemoteConfigReaders& readers) const;
    IRSingleRequest makeRemixRequest() const override { return makeRemixRequest(RemoteConfigReaders::current()); }

    QString jobPrompt() const override { return prompt; }
    std::optional<Image> jobImage() const override { return image; }

    bool operator==(const ImageRemixDetail&) const = default;
};

} // namespace ornivel
