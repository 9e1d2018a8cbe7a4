#pragma once

#include "ui/photolab/PhotoLabParent.h"

#include <QString>

#include <optional>

namespace ornivel {

class ViewController;

// The analytics events of the lab's sources and steps depend on the feature that opened the lab:
// a remix logs the plain name, an inpainting the "Inpainting_" form, any other parent nothing.
class PhotoLabEvents {
public:
    // The parent of the photo lab that contains screen (through its parents), if any.
    static std::optional<PhotoLabParent> parentOf(const ViewController& screen);
    // The name to log for a parent, or an empty text when nothing is logged.
    static QString eventName(std::optional<PhotoLabParent> parent, const QString& remixEvent, const QString& inPaintEvent);
    // Logs the event once per run (AnalyticalManager::logEventOnce) for the lab around screen.
    static void logOnce(const ViewController& screen, const QString& remixEvent, const QString& inPaintEvent);
};

} // namespace ornivel
