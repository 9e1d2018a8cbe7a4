#pragma once

#include "data/config/RemoteConfigReaders.h"
#include "data/network/OrnivelError.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "platform/core/Image.h"
#include "platform/reactive/CancellableBag.h"
#include "platform/reactive/Published.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

class HomeViewModel;

// The view model of the text-to-image input: the job under construction together with mirrors
// of the fields its controls edit. The screen writes every choice into both the mirror and the
// job; the keyword lists are published and flow into the job by themselves. Sends nothing: the
// screen hands a copy of TTIDetailObject on when the user generates. Main thread only; neither
// copyable nor movable, as its own subscriptions refer to it.
class TTISingleViewModel {
public:
    // A default job (remote default model and high-resolution switch, the shared default style).
    // The home state is read for the default style and the shared input pictures, and its
    // aspect-ratio reader for selectedAspectRatioIndex(); both must outlive the view model.
    explicit TTISingleViewModel(HomeViewModel& home, const RemoteConfigReaders& readers = RemoteConfigReaders::current());
    // Over the process-wide home state and the installed readers.
    TTISingleViewModel();
    TTISingleViewModel(const TTISingleViewModel&) = delete;
    TTISingleViewModel& operator=(const TTISingleViewModel&) = delete;

    // Makes the job the one under construction and derives every mirror from it. A high-resolution
    // value other than 1 is stored as 0; a job without style takes the shared default style and
    // one without model the remote default model.
    void updateDetail(const TextToImageDetail& detail);

    // The position of aspectRatio among the entries of the remote aspect-ratio list that the
    // strips show (those they can draw); none without a list or match.
    std::optional<qsizetype> selectedAspectRatioIndex() const;

    QStringList explicitDetectedWords; // banned words found by the screen's last check
    TextToImageDetail TTIDetailObject;

    QString prompt;
    bool isHighResOn = true;
    std::optional<qint64> styleIdentifierId;
    std::optional<qint64> modelIdentifier;
    std::optional<Image> unclipImage;
    Published<QList<QString>> keywords;
    Published<QList<QString>> negativeKeywords;
    std::optional<qint64> steps = 20;
    QString aspectRatio = QStringLiteral("1:1");
    std::optional<quint64> seed;
    bool isFixSeedEnabled = false;
    std::optional<QString> negativePrompt;
    float cfg = 9.5f;

    Published<std::optional<OrnivelError>> error;
    Published<bool> showProcessing{false};
    Published<std::optional<bool>> InternetStatus; // none until first reported
    Published<QList<Image>> Images;                // the app's shared text-to-image input pictures

private:
    HomeViewModel& m_home;
    RemoteConfigReaders m_readers;
    // Last, so that the subscriptions end before the lists they observe.
    CancellableBag cancellables;
};

} // namespace ornivel
