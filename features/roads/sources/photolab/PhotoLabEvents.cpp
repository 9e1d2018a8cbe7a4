/*
 * Chooses an analytics event by the feature that opened the surrounding photo lab: the parent
 * found around the screen selects the name, and an empty name stops the logging.
 */
#include "features/roads/sources/photolab/PhotoLabEvents.h"

#include "platform/kit/controllers/ViewController.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/photolab/PhotoLabStepDelegate.h"

namespace ornivel {

std::optional<PhotoLabParent> PhotoLabEvents::parentOf(const ViewController& screen)
{
    // Starts at the screen itself and stops at the nearest lab, even if that lab has no parent
    // set.
    for (const ViewController* c = &screen; c; c = c->parentViewController())
        if (auto* lab = dynamic_cast<const PhotoLabStepDelegate*>(c)) return lab->photoLabParent();
    return std::nullopt;
}

QString PhotoLabEvents::eventName(std::optional<PhotoLabParent> parent, const QString& remixEvent, const QString& inPaintEvent)
{
    // An absent parent equals neither value and so gets the empty name.
    if (parent == PhotoLabParent::Remix) return remixEvent;
    if (parent == PhotoLabParent::inPaint) return inPaintEvent;
    return {};
}

void PhotoLabEvents::logOnce(const ViewController& screen, const QString& remixEvent, const QString& inPaintEvent)
{
    const QString name = eventName(parentOf(screen), remixEvent, inPaintEvent);
    if (!name.isEmpty()) AnalyticalManager::shared().logEventOnce(name);
}

} // namespace ornivel
