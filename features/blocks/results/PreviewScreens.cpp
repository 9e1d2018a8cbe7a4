/*
 * Ties storyboard and screen names to factories, so that the result screens can be made by name
 * through Storyboard. Each name pair comes from constants of the screen's own class, and each
 * factory returns a new controller per call, so two openings of a screen share no controller.
 */
#include "features/blocks/results/PreviewScreens.h"

#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/FullScreenImageViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerPreviewScreens()
{
    using Preview = SingleResultCollectionFullScreenImagePreviewViewController;
    // The lambdas capture nothing, so they can be kept for the life of the program.
    Storyboard::registerFactory(QString::fromLatin1(Preview::kStoryboard), QString::fromLatin1(Preview::kIdentifier),
                                [] { return std::make_shared<Preview>(); });
    Storyboard::registerFactory(QString::fromLatin1(FullScreenImageViewController::kStoryboard),
                                QString::fromLatin1(FullScreenImageViewController::kIdentifier),
                                [] { return std::make_shared<FullScreenImageViewController>(); });
    using Customize = CustomizeResultBottomSheetViewController;
    Storyboard::registerFactory(QString::fromLatin1(Customize::kStoryboard), QString::fromLatin1(Customize::kIdentifier),
                                [] { return std::make_shared<Customize>(); });
}

} // namespace ornivel
