/*
 * Adapts the shared job result view model to remix jobs. The constructor passes the job, the three
 * use cases, the image store and the analytics straight to the base, together with the remix touch
 * points; make() collects those dependencies from the container. Running the jobs stays in the
 * base class, so what is added here is the remix wording and a typed view of the delegate, which
 * the base stores.
 */
#include "features/roads/remix/IRResultViewModel.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/FacefixImageProtocol.h"
#include "features/roads/remix/IRResultViewModelDelegate.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "platform/di/Container.h"
#include "ui/analytics/AnalyticalManager.h"

namespace ornivel {

// requestEvents() can be called in the initialiser because it is static: no member of this object
// exists yet at that point.
IRResultViewModel::IRResultViewModel(ImageRemixDetail detail, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                                     std::shared_ptr<FacefixImageProtocol> facefixImage, std::shared_ptr<GenerateImageUsingRemixProtocol> generateArt,
                                     std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics)
    : JobResultViewModel(requestEvents(), std::move(detail), std::move(enhanceImage), std::move(facefixImage),
                         std::move(generateArt), std::move(localImagesManager), analytics)
{
}

std::shared_ptr<IRResultViewModel> IRResultViewModel::make(ImageRemixDetail detail, Container& container)
{
    return std::make_shared<IRResultViewModel>(std::move(detail), container.require<EnhanceImageProtocol>(),
                                               container.require<FacefixImageProtocol>(),
                                               container.require<GenerateImageUsingRemixProtocol>(),
                                               container.require<LocalImagesManager>(), AnalyticalManager::shared());
}

ResultRequestEvents IRResultViewModel::requestEvents()
{
    ResultRequestEvents events;
    events.firstTouchPoint = QStringLiteral("Image_remix_result_screen");
    events.laterTouchPoint = QStringLiteral("Image_remix_result_bottom_sheet");
    return events;
}

void IRResultViewModel::setDelegate(IRResultViewModelDelegate* delegate, QObject* lifetime)
{
    // The pointer converts implicitly to its virtual base, which needs the full definition of the
    // delegate from its header.
    setResultDelegate(delegate, lifetime);
}

IRResultViewModelDelegate* IRResultViewModel::delegate() const
{
    // A virtual base: only a checked cast reaches the screen.
    return dynamic_cast<IRResultViewModelDelegate*>(resultDelegate());
}

} // namespace ornivel
