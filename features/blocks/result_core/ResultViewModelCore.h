#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"
#include "data/network/OrnivelError.h"
#include "data/storage/FileNotWritten.h"
#include "features/blocks/jobs/ImageSettingsProvidable.h"
#include "platform/reactive/Published.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace ornivel {

class AnalyticalManager;
class EnhanceImageProtocol;
class FacefixImageProtocol;
class LocalImagesManager;
class ResultViewModelDelegate;

// What tells the result view models of the generation features apart, beyond their job type:
// the generate event of the first run and of later runs, and how failures count.
struct ResultRequestEvents {
    QString firstEvent = QStringLiteral("Generate_More");
    QString firstTouchPoint;
    QString laterEvent = QStringLiteral("Generate_More");
    QString laterTouchPoint;
    // A failed generation still ends the first run (its retry logs the later event).
    bool failureEndsFirstCall = false;
    // An upscale or face fix that fails publishes ResponseError whatever went wrong.
    bool customizationFailuresAsResponseError = true;
};

// The common core of the result view models: the published processing state and error, the seed
// of each run, putting a generated picture into the screen's result collections (a new collection
// or the shown one), and the upscale and face fix of one result picture. A feature's view model
// adds its job detail and its generation request. Main thread only; completions do nothing once
// the view model is gone.
class ResultViewModelCore {
public:
    ResultViewModelCore(ResultRequestEvents events, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                        std::shared_ptr<FacefixImageProtocol> facefixImage,
                        std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics);
    virtual ~ResultViewModelCore();
    ResultViewModelCore(const ResultViewModelCore&) = delete;
    ResultViewModelCore& operator=(const ResultViewModelCore&) = delete;

    // Drawn seeds stay within what every request can carry, the guided request's signed seed too.
    static constexpr quint64 kLargestDrawnSeed = quint64(std::numeric_limits<qint64>::max());
    // A seed drawn uniformly from 1 to maximum, from the system's random source.
    static quint64 drawSeed(quint64 maximum = kLargestDrawnSeed);
    // A fixed seed stays; any other run, and a fixed one without a seed, gets a new one.
    static void settleSeed(std::optional<quint64>& seed, bool isFixedSeed);

    // The generate event of this run: the first one until a run has ended it.
    void logGenerateMore();

    // Upscales one result picture; the screen hears of it through enhanceDidFinish.
    void enhance(const Image& image);
    // Face-fixes one result picture; the screen has presented its face-fix dialog before calling.
    void faceFix(const Image& image);

    // Stores a result picture and gives its name, publishing notKept when it could only be held
    // in memory; none for a picture with no PNG form.
    std::optional<QString> keep(const Image& image);

    const ResultRequestEvents events;
    const std::shared_ptr<EnhanceImageProtocol> enhanceImage;
    const std::shared_ptr<FacefixImageProtocol> facefixImage;
    const std::shared_ptr<LocalImagesManager> localImagesManager;

    // No generation of this screen has brought a picture yet (with failureEndsFirstCall: has
    // ended yet); a picture that could not be kept counts too.
    bool isFirstCall = true;
    bool isEnhance = false;  // from enhance() until the next generation
    Published<std::optional<OrnivelError>> error;
    Published<bool> showProcessing{false};
    // A result shown from memory because its file could not be written: where and why.
    Published<std::optional<FileNotWritten>> notKept;

protected:
    // With a lifetime object (the screen itself), the delegate counts as gone once that object is
    // destroyed; without one the caller keeps the delegate alive.
    void setResultDelegate(ResultViewModelDelegate* delegate, QObject* lifetime);
    ResultViewModelDelegate* resultDelegate() const;

    // Wraps a completion so that it does nothing once this view model is gone.
    ImageCompletion guarded(std::function<void(ImageResult)> handler) const;

    // The reply of a generation: a failure is published; a picture is stored as a result file and
    // placed into the screen's collections (a new collection for the first picture, when asked
    // for, or when there is no collection to join), and ends the first run. A picture that cannot
    // is kept in memory and publishes notKept; one that comes after the screen has gone is dropped.
    void handleGenerationReply(ImageResult result, bool wantsNewCollection, const ImageSettingsProvidable& settings);

    AnalyticalManager& analytics;

private:
    void placeGeneratedImage(const Image& image, bool wantsNewCollection, const ImageSettingsProvidable& settings);
    void handleEnhanceReply(ImageResult result);
    void handleFaceFixReply(ImageResult result);
    void publishFailure(const OrnivelError& failure, bool customization);

    ResultViewModelDelegate* m_delegate = nullptr;
    bool m_delegateGuarded = false;
    QPointer<QObject> m_delegateLifetime;
    // Completions hold this weakly: a reply after the view model is gone is dropped.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace ornivel
