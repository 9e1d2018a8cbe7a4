/*
 * Keeps a text-to-image job and the separate values its controls edit in step. Data enters through
 * updateDetail, which copies a whole job into the mirrors and fills in a missing style or model.
 * The keyword lists flow back into the job through two subscriptions set up by the constructor;
 * the other mirrors have no such path, so whoever edits one must write the job as well.
 */
#include "features/roads/text_to_image/TTISingleViewModel.h"

#include "ui/home/HomeViewModel.h"

namespace ornivel {

TTISingleViewModel::TTISingleViewModel()
    : TTISingleViewModel(HomeViewModel::shared())
{
}

TTISingleViewModel::TTISingleViewModel(HomeViewModel& home, const RemoteConfigReaders& readers)
    : TTIDetailObject(TextToImageDetail::init(readers))
    , m_home(home)
    , m_readers(readers)
{
    // The job passes itself as the argument, so every read of detail in updateDetail also sees
    // what was already written to the job. The lists get their values before the sinks attach.
    updateDetail(TTIDetailObject);
    cancellables += keywords.sink([this](const QList<QString>& list) { TTIDetailObject.keywords = list; });
    cancellables += negativeKeywords.sink([this](const QList<QString>& list) { TTIDetailObject.negativeKeywords = list; });
}

void TTISingleViewModel::updateDetail(const TextToImageDetail& detail)
{
    TTIDetailObject = detail;
    seed = detail.seed;
    isFixSeedEnabled = detail.isFixedSeedEnabled;
    prompt = detail.prompt;
    aspectRatio = detail.aspect_ratio;
    isHighResOn = detail.high_res_results == 1;
    TTIDetailObject.high_res_results = isHighResOn ? 1 : 0;
    steps = detail.steps;
    cfg = detail.cfg;
    keywords = detail.keywords;
    negativePrompt = detail.negative_prompt;
    negativeKeywords = detail.negativeKeywords;
    styleIdentifierId = detail.styleIdentifierId;
    // Only an absent id counts as missing, so an id of 0 is kept. The default goes into the mirror
    // and the job alike.
    if (!styleIdentifierId) {
        styleIdentifierId = m_home.defaultStyle;
        TTIDetailObject.styleIdentifierId = styleIdentifierId;
    }
    modelIdentifier = detail.modelIdentifier;
    if (!modelIdentifier) {
        modelIdentifier = m_readers.defaultTTIModel();
        TTIDetailObject.modelIdentifier = modelIdentifier;
    }
    Images = m_home.TextToImageDataset.value();
    unclipImage = detail.unclipImage;
}

std::optional<qsizetype> TTISingleViewModel::selectedAspectRatioIndex() const
{
    const auto& reader = m_home.remoteConfigUseCases.getLowResAspectRatios;
    const QList<AspectRatioData> ratios = reader ? reader->execute().value_or(QList<AspectRatioData>{})
                                                 : QList<AspectRatioData>{};
    // The strips show only the entries they can draw, and this position is one in a strip.
    qsizetype shown = 0;
    // With drawable, undrawable and drawable entries, a match on the third returns 1, not 2.
    for (const AspectRatioData& entry : ratios) {
        if (!entry.isDrawable()) continue;
        if (entry.ratio == aspectRatio) return shown;
        ++shown;
    }
    return std::nullopt;
}

} // namespace ornivel
