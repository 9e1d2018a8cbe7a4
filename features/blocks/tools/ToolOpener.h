#pragma once

#include "data/records/Tool.h"
#include "features/blocks/tools/ToolDestination.h"
#include "ui/samples/SampleAssetsHomeConfigurable.h"

#include <QObject>

#include <functional>

namespace ornivel {

class NavigationController;

// Opens a tool's screen for the tools screen and the home strip: the generative-fill home for
// inpainting or outpaint (with its texts, samples and what a picked picture opens), the image-remix
// start screen, or batch upscale, each made by its storyboard identifier and pushed onto the
// host's navigation stack. A screen that is not registered yet opens nothing.
class ToolOpener {
public:
    // Asked at the moment of each push (the home's picture may come much later).
    using HostLookup = std::function<NavigationController*()>;

    // owner guards the picture callback of the generative-fill home: once it is gone the callback
    // does nothing. True when a screen was pushed.
    static bool openTool(ToolDestination destination, const Tool& tool, QObject* owner, HostLookup host);

    // What the generative-fill home is opened with for inpainting or outpaint.
    static SampleAssetsHomeSetup homeSetup(ToolDestination destination, const Tool& tool);
};

} // namespace ornivel
