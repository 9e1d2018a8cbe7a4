#pragma once

#include "data/records/ArtRequest.h"
#include "data/api/TextToImageJob.h"
#include "data/records/UnclipRequest.h"
#include "data/config/RemoteConfigReaders.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "platform/core/Image.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// Every setting of one text-to-image job, handed from the input screen to the result screen and
// kept with every picture it produced, so that a result can be regenerated, varied or remixed. A
// plain value: copies are independent; two jobs are equal when all fields are, the reference
// pictures compared as objects. The member defaults are those of a job made before any remote
// configuration exists.
struct TextToImageDetail : TextToImageJob {
    qint64 model_version = 1;
    QString prompt;
    std::optional<qint64> style_id;          // carried with the job; no request reads it
    std::optional<qint64> styleIdentifierId; // catalogue id of the chosen style
    std::optional<qint64> modelIdentifier = 1; // catalogue id of the chosen model
    std::optional<quint64> seed; // drawn at random when the job is sent without one
    std::optional<QString> negative_prompt;
    float cfg = 9.5f;
    qint64 high_res_results = 1; // 1 on, 0 off
    QString aspect_ratio = QStringLiteral("1:1");
    std::optional<qint64> steps = 20;
    QList<QString> keywords;
    QList<QString> negativeKeywords;
    std::optional<Image> unclipImage; // reference picture: when set, the job is sent as guided
    bool isFixedSeedEnabled = false;

    // A new job: the defaults above with the remote default model and high-resolution switch.
    static TextToImageDetail init(const RemoteConfigReaders& readers = RemoteConfigReaders::current());

    // The plain request. Its prompt is the job's prompt, then directly the chosen style's
    // init_prompt and init_neg_prompt, then each keyword after one space; its negative prompt
    // gains each negative keyword after one space, when there is a negative prompt at all;
    // "style_id" is the chosen model's service id, absent when no catalogue model matches.
    ArtRequest makeArtRequest(const RemoteConfigReaders& readers) const;
    // The guided request: prompts extended as above (no model lookup), the reference picture's
    // size in whole points (0 x 0 without one), the seed clamped to the signed range (0 without
    // one) and the aspect ratio.
    UnclipRequest makeUnclipRequest(const RemoteConfigReaders& readers) const;
    // The remix job a result opens with: only the prompt and the fixed-seed switch travel; model
    // and control mode are the remote remix defaults.
    ImageRemixDetail makeImageRemixDetail(const RemoteConfigReaders& readers = RemoteConfigReaders::current()) const;

    ArtRequest makeArtRequest() const override { return makeArtRequest(RemoteConfigReaders::current()); }
    UnclipRequest makeUnclipRequest() const override { return makeUnclipRequest(RemoteConfigReaders::current()); }
    QString jobPrompt() const override { return prompt; }

    bool operator==(const TextToImageDetail&) const = default;
};

} // namespace ornivel
