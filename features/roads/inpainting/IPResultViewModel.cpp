/*
 * Supplies the inpainting-specific parts of a result view model whose work is done by the shared
 * JobResultViewModel base. make gathers the use cases from the container, the constructor moves
 * them into the base together with the touch-point names, and the delegate pair converts between
 * the inpainting delegate type and the general one that the base stores.
 */
#include "features/roads/inpainting/IPResultViewModel.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/FacefixImageProtocol.h"
#include "features/roads/inpainting/IPResultViewModelDelegate.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "platform/di/Container.h"
#include "ui/analytics/AnalyticalManager.h"

namespace ornivel {

IPResultViewModel::IPResultViewModel(InpaintingDetail detail, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                                     std::shared_ptr<FacefixImageProtocol> facefixImage, std::shared_ptr<GenerateImageUsingInpaintProtocol> generateArt,
                                     std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics)
    : JobResultViewModel(requestEvents(), std::move(detail), std::move(enhanceImage), std::move(facefixImage),
                         std::move(generateArt), std::move(localImagesManager), analytics)
{
}

std::shared_ptr<IPResultViewModel> IPResultViewModel::make(InpaintingDetail detail, Container& container)
{
    return std::make_shared<IPResultViewModel>(std::move(detail), container.require<EnhanceImageProtocol>(),
                                               container.require<FacefixImageProtocol>(),
                                               container.require<GenerateImageUsingInpaintProtocol>(),
                                               container.require<LocalImagesManager>(), AnalyticalManager::shared());
}

ResultRequestEvents IPResultViewModel::requestEvents()
{
    ResultRequestEvents events;
    events.firstTouchPoint = QStringLiteral("Inpainting_result_screen");
    events.laterTouchPoint = QStringLiteral("Inpainting_result_bottom_sheet");
    return events;
}

void IPResultViewModel::setDelegate(IPResultViewModelDelegate* delegate, QObject* lifetime)
{
    // The base holds the only pointer. Storing it as the general type is an implicit upcast, and
    // delegate() has to undo it.
    setResultDelegate(delegate, lifetime);
}

IPResultViewModelDelegate* IPResultViewModel::delegate() const
{
    // A virtual base: only a checked cast reaches the screen.
    return dynamic_cast<IPResultViewModelDelegate*>(resultDelegate());
}

} // namespace ornivel
