#include "features/results/PreviewScreens.h"

#include "features/results/CustomizeResultBottomSheetViewController.h"
#include "features/results/FullScreenImageViewController.h"
#include "features/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerPreviewScreens()
{
    using Preview = SingleResultCollectionFullScreenImagePreviewViewController;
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
