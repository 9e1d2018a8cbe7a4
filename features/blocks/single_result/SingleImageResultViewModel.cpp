/*
 * Sends the same inpainting job several times per run and hands each reply to the callbacks of the
 * run that asked for it. generateMore files a Run in m_runs before sending, reply counts it down,
 * and the last reply removes it and reports its end. A run discarded earlier is no longer found,
 * so its late replies are dropped.
 */
#include "features/blocks/single_result/SingleImageResultViewModel.h"

#include "data/api/GenerateImageUsingInpaintProtocol.h"
#include "ui/analytics/AnalyticalManager.h"

#include <QPointer>

namespace ornivel {

SingleImageResultViewModel::SingleImageResultViewModel(InpaintingDetail detail,
                                                       std::shared_ptr<GenerateImageUsingInpaintProtocol> useCase)
    : generateArtUsingInpaint(std::move(useCase)), detailObjectManager(std::move(detail))
{
}

void SingleImageResultViewModel::logGenerateMore()
{
    AnalyticalManager::shared().logEvent(QStringLiteral("Generate_More"), QStringLiteral("Inpainting_result_screen"));
}

int SingleImageResultViewModel::generateMore(int count, ImageCallback onImage, FailureCallback onFailure, RunEnd onEnd)
{
    const InpaintingDetail detail = detailObjectManager.detailObject;
    logGenerateMore();
    // The number is used up even by a run that sends nothing; such a run reports its end with an
    // empty list before this method returns.
    const int run = ++m_lastRun;
    if (count <= 0 || !generateArtUsingInpaint) {
        if (onEnd) onEnd(run, {});
        return run;
    }
    // Filed before the first request because a reply may come from inside execute, and reply
    // ignores a run it can't find.
    m_runs.insert(run, Run{count, {}, std::move(onImage), std::move(onFailure), std::move(onEnd)});
    updateProcessing();
    QPointer<SingleImageResultViewModel> guard(this);
    for (int i = 0; i < count; ++i) {
        generateArtUsingInpaint->execute(detail, [guard, run](Result<Image, OrnivelError> result) {
            if (!guard) return;
            if (result.isSuccess()) guard->reply(run, result.value(), std::nullopt);
            else guard->reply(run, std::nullopt, result.error());
        });
        // A callback run from inside execute may have destroyed this object; from here on only the
        // local run number is used.
        if (!guard) break;
    }
    return run;
}

void SingleImageResultViewModel::reply(int run, const std::optional<Image>& image, const std::optional<OrnivelError>& failure)
{
    auto found = m_runs.find(run);
    if (found == m_runs.end()) return; // discarded
    --found->pending;
    // Copies: a callback may discard this run (or start another) under us.
    const ImageCallback onImage = found->onImage;
    const FailureCallback onFailure = found->onFailure;
    if (image && !image->isNull()) {
        found->images << *image;
        generatedImages << *image;
        if (onImage) onImage(run, *image);
    } else {
        // A success carrying a null image becomes a ResponseError and is also published in error;
        // a failure that came with its own reason goes to the callback alone.
        const OrnivelError reason = failure.value_or(OrnivelError::ResponseError());
        if (!failure) error = reason;
        if (onFailure) onFailure(run, reason);
    }
    detailObjectManager.originalObject = detailObjectManager.detailObject;
    // Looked up again because the callback may have added or removed runs, which invalidates the
    // earlier iterator.
    found = m_runs.find(run);
    if (found == m_runs.end() || found->pending > 0) return;
    const Run finished = *found;
    // Removed before onEnd, so isRunning is already false for this run there and the callback can
    // start another.
    m_runs.erase(found);
    updateProcessing();
    if (finished.onEnd) finished.onEnd(run, finished.images);
}

void SingleImageResultViewModel::discardRun(int run)
{
    if (m_runs.remove(run)) updateProcessing();
}

bool SingleImageResultViewModel::isRunning(int run) const
{
    return m_runs.contains(run);
}

QList<int> SingleImageResultViewModel::runningRuns() const
{
    return m_runs.keys();
}

void SingleImageResultViewModel::updateProcessing()
{
    const bool processing = !m_runs.isEmpty();
    if (processing != isProcessing.value()) isProcessing = processing;
}

} // namespace ornivel
