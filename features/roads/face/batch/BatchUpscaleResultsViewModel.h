#pragma once

#include "data/storage/PhotoManager.h"
#include "platform/core/Image.h"

#include <QList>

#include <functional>
#include <memory>

namespace ornivel {

// Saves batch results into the album "Ornivel". Completions may run on the photo library's
// threads; callers move to the main thread.
class BatchUpscaleResultsViewModel {
public:
    static inline const QString kAlbumName = QStringLiteral("Ornivel");

    BatchUpscaleResultsViewModel();

    std::shared_ptr<PhotoManager> photoManager;

    // success, and on failure what failed (empty when nothing says).
    using SaveCompletion = std::function<void(bool success, QString failure)>;
    void save(const Image& image, SaveCompletion completion);
    void saveAll(const QList<Image>& images, SaveCompletion completion);
};

} // namespace ornivel
