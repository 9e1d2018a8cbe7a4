#pragma once

#include "features/blocks/results/ResultCustomizationType.h"
#include "features/blocks/results/VariationData.h"

#include <QMap>
#include <QString>

#include <optional>

namespace ornivel {

// One result picture: which file it is now and was before its latest customisation, what was done
// to it, and what the user said about it. Paths are file names in the result-images folder,
// compared as exact strings. At most one latest flag is set, and only with its applied flag.
struct ImageProvider {
    QString id;
    QMap<QString, bool> feedbackRecords; // path -> the user sent feedback on that picture
    QMap<QString, bool> nsfwRecords;     // path -> the user reported that picture
    QString basePath;                    // before the latest customisation
    QString processedImagePath;          // shown now
    bool isUpscaleApplied = false;
    bool isFacefixApplied = false;
    bool isImageRemixApplied = false;
    bool isUpscaleLatest = false;
    bool isFacefixLatest = false;
    bool isImageRemixLatest = false;
    std::optional<VariationData> variationData; // present when the picture is a variation

    // A record for a freshly stored picture: a new id, nothing applied, both paths the file name.
    static ImageProvider init(const QString& basePath, std::optional<VariationData> variationData = std::nullopt);

    // The picture was replaced by a customised version stored under processedImagePath. Only one
    // step of history is kept: the path shown until now becomes the base.
    void applyCustomization(ResultCustomizationType type, const QString& processedImagePath);
    // Undoes the latest customisation, one step; nothing changes when nothing was applied.
    void revertLatestCustomization();
    // The customisation a revert would undo, if any.
    std::optional<ResultCustomizationType> latestCustomization() const;

    bool operator==(const ImageProvider&) const = default;
};

} // namespace ornivel
