/*
 * Turns one set of text-to-image settings into a plain request, a guided request or the starting
 * point of a remix job. Both requests share the same helpers for extending prompts, so a change
 * there affects both. Remote configuration supplies the defaults of a new job and the catalogues
 * in which chosen ids are looked up.
 */
#include "features/blocks/jobs/TextToImageDetail.h"

#include "data/api/CatalogueLookup.h"

namespace ornivel {

namespace {
QString withKeywords(QString text, const QList<QString>& keywords)
{
    // The space goes before each keyword: "cat" with "red" and "big" becomes "cat red big", and an
    // empty text would start with a space. Without keywords the text is returned unchanged.
    for (const QString& keyword : keywords) text += QLatin1Char(' ') + keyword;
    return text;
}

// A negative prompt that is absent stays absent: its keywords are dropped.
std::optional<QString> withNegativeKeywords(const std::optional<QString>& negative, const QList<QString>& keywords)
{
    if (!negative) return std::nullopt;
    return withKeywords(*negative, keywords);
}

QString extendedPrompt(const TextToImageDetail& detail, const RemoteConfigReaders& readers)
{
    // Style texts are added before the keywords, so keywords always end the prompt. The stored
    // prompt is untouched, and building a request twice does not add them twice.
    const auto style = CatalogueLookup::style(readers.ttiStyles(), detail.styleIdentifierId);
    return withKeywords(CatalogueLookup::withStyleTexts(detail.prompt, style), detail.keywords);
}
} // namespace

TextToImageDetail TextToImageDetail::init(const RemoteConfigReaders& readers)
{
    TextToImageDetail detail;
    detail.modelIdentifier = readers.defaultTTIModel();
    // The setting is kept as a number, so the remote switch is mapped to 1 or 0.
    detail.high_res_results = readers.defaultHighResToggle() ? 1 : 0;
    return detail;
}

ArtRequest TextToImageDetail::makeArtRequest(const RemoteConfigReaders& readers) const
{
    ArtRequest request;
    request.model_version = model_version;
    request.prompt = extendedPrompt(*this, readers);
    request.style_id = CatalogueLookup::serviceModelId(readers.ttiModels(), modelIdentifier);
    request.negative_prompt = withNegativeKeywords(negative_prompt, negativeKeywords);
    request.cfg = cfg;
    request.high_res_results = high_res_results;
    request.aspect_ratio = aspect_ratio;
    request.steps = steps;
    request.seed = seed;
    return request;
}

UnclipRequest TextToImageDetail::makeUnclipRequest(const RemoteConfigReaders& readers) const
{
    UnclipRequest request;
    request.prompt = extendedPrompt(*this, readers);
    request.negative_prompt = withNegativeKeywords(negative_prompt, negativeKeywords);
    const QSizeF size = unclipImage ? unclipImage->size() : QSizeF(0, 0);
    // The cast drops any fraction: a height of 512.7 is sent as 512.
    request.height = static_cast<qint64>(size.height());
    request.width = static_cast<qint64>(size.width());
    // The guided record's seed is signed: larger seeds are clamped, never wrapped.
    request.seed = UnclipRequest::signedSeed(seed.value_or(0));
    request.aspectRatio = aspect_ratio;
    return request;
}

ImageRemixDetail TextToImageDetail::makeImageRemixDetail(const RemoteConfigReaders& readers) const
{
    ImageRemixDetail detail = ImageRemixDetail::init(readers);
    detail.prompt = prompt;
    // The text-to-image model id belongs to a different catalogue from the remix models, so the
    // remix default is used instead of modelIdentifier.
    detail.modelIdentifier = readers.defaultIRModel();
    detail.isFixedSeed = isFixedSeedEnabled;
    return detail;
}

} // namespace ornivel
