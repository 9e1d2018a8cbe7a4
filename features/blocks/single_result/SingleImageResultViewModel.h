#pragma once

#include "data/network/OrnivelError.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "platform/core/Image.h"
#include "platform/reactive/Published.h"
#include "ui/style/DetailObjectManager.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class GenerateImageUsingInpaintProtocol;

// The job of the single-image result screen and its runs: each run sends the same inpainting job
// several times at once. Runs are numbered; a run the screen discards hears nothing more, so its
// late replies (cancellations included) neither show nor count as failures.
class SingleImageResultViewModel : public QObject {
    Q_OBJECT
public:
    using ImageCallback = std::function<void(int run, const Image& image)>;
    using FailureCallback = std::function<void(int run, const OrnivelError& error)>;
    // Once every request of the run has answered; images: what this run received.
    using RunEnd = std::function<void(int run, const QList<Image>& images)>;

    SingleImageResultViewModel(InpaintingDetail detail, std::shared_ptr<GenerateImageUsingInpaintProtocol> generateArtUsingInpaint);

    std::shared_ptr<GenerateImageUsingInpaintProtocol> generateArtUsingInpaint;
    DetailObjectManager<InpaintingDetail> detailObjectManager;
    Published<std::optional<OrnivelError>> error;
    // Some run that was not discarded is waiting for replies.
    Published<bool> isProcessing{false};
    // Every picture any run received, in arrival order.
    QList<Image> generatedImages;

    virtual void logGenerateMore();
    // Starts a run of count requests and returns its number. The callbacks run on the main thread.
    virtual int generateMore(int count, ImageCallback onImage, FailureCallback onFailure, RunEnd onEnd);
    // The number the next run will have (its requests may answer before generateMore returns).
    int nextRunNumber() const { return m_lastRun + 1; }
    void discardRun(int run);
    bool isRunning(int run) const;
    QList<int> runningRuns() const;

private:
    struct Run {
        int pending = 0;
        QList<Image> images;
        ImageCallback onImage;
        FailureCallback onFailure;
        RunEnd onEnd;
    };
    void reply(int run, const std::optional<Image>& image, const std::optional<OrnivelError>& failure);
    void updateProcessing();

    QHash<int, Run> m_runs;
    int m_lastRun = 0;
};

} // namespace ornivel
