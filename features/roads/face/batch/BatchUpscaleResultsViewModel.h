#pragma once

#include "data/storage/PhotoManager.h"
#include "data/storage/UpscaledPicture.h"

#include <QList>

#include <functional>
#include <memory>

namespace ornivel {

// Saves batch results into the album "Ornivel", read from their files one at a time off the main
// thread, so saving many large pictures holds one in memory. Completions may run on the photo
// library's threads; callers move to the main thread.
class BatchUpscaleResultsViewModel {
public:
    static inline const QString kAlbumName = QStringLiteral("Ornivel");

    BatchUpscaleResultsViewModel();

    std::shared_ptr<PhotoManager> photoManager;

    // success, and on failure what failed (empty when nothing says).
    using SaveCompletion = std::function<void(bool success, QString failure)>;
    void save(const UpscaledPicture& picture, SaveCompletion completion);
    // Every picture, one after the other; a failure is the first one met, once all were tried.
    void saveAll(const QList<UpscaledPicture>& pictures, SaveCompletion completion);
};

} // namespace ornivel
