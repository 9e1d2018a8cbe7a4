#pragma once

#include "features/blocks/results/ResultCustomizationType.h"
#include "platform/core/Image.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace ornivel {

class ResultCollectionsComponentViewController;

// What the result collections ask of the screen that embeds them. Completions may run late; a
// component that has gone by then ignores them.
class ResultCollectionsComponentViewControllerDelegate {
public:
    // A new path for the customised picture (none: nothing changed) and what was applied.
    using CustomizationCompletion = std::function<void(const std::optional<QString>& path, ResultCustomizationType type)>;
    // true: the user reported the picture as not safe for work.
    using FeedbackCompletion = std::function<void(bool reportedNsfw)>;

    virtual ~ResultCollectionsComponentViewControllerDelegate() = default;

    // The picture of a page was tapped.
    virtual void didRequestPreviewWith(ResultCollectionsComponentViewController& component, const Image& image) = 0;
    // The magic wand of a page was tapped; showResetOn is the customisation a reset would undo.
    virtual void didRequestCustomizationOf(ResultCollectionsComponentViewController& component, const Image& image,
                                           bool isUpscaleApplied, bool isFacefixApplied, bool isImageRemixApplied,
                                           std::optional<ResultCustomizationType> showResetOn,
                                           CustomizationCompletion completion) = 0;
    virtual void didRequestFeedbackFor(ResultCollectionsComponentViewController& component, const Image& image,
                                       FeedbackCompletion completion) = 0;
    // A drag of the pages ended on another collection.
    virtual void didChangeCurrentCollectionTo(ResultCollectionsComponentViewController& component, qsizetype index) = 0;
    // A deletion removed a whole collection.
    virtual void didRemoveCollectionAt(ResultCollectionsComponentViewController& component, qsizetype index) = 0;
    // The user picked another picture in the thumbnail row.
    virtual void resultCollectionsComponentDidChangeSelectedImage(ResultCollectionsComponentViewController& component) = 0;
};

} // namespace ornivel
