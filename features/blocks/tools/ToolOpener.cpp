/*
 * Turns a tool destination into a screen on the host's navigation stack. Image remix and batch
 * upscale are made and pushed at once. Inpainting and outpaint go in two steps: a shared home is
 * set up and pushed first, and the editor is made only when a picture is picked there. The host is
 * asked again at each push, so the later step uses the navigation stack of that moment.
 */
#include "features/blocks/tools/ToolOpener.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/samples/GenerativeFillAssetsDataSource.h"
#include "ui/samples/OutpaintAssetsDataSource.h"
#include "ui/samples/ToolInputImageReceiver.h"

#include <QPointer>

namespace ornivel {

namespace {

const QString kFunction = QStringLiteral("openTool(_:_:)");

// The screen by its identifier, or nothing with a line saying which is missing.
std::shared_ptr<ViewController> make(const QString& storyboard, const QString& identifier)
{
    // Checked before instantiating, so an unregistered screen ends in a log line and a null
    // pointer that callers turn into "nothing opened".
    if (!Storyboard::contains(storyboard, identifier)) {
        Diagnostics::log(kFunction, QStringLiteral("%1 \"%2\" is not available").arg(storyboard, identifier));
        return nullptr;
    }
    return Storyboard(storyboard).instantiate(identifier);
}

bool push(const ToolOpener::HostLookup& host, std::shared_ptr<ViewController> screen)
{
    NavigationController* navigation = host ? host() : nullptr;
    // Accepts a null screen so that the result of make can be passed straight in; the caller then
    // gets false.
    if (!navigation || !screen) return false;
    navigation->pushViewController(std::move(screen), true);
    return true;
}

// What a picture picked on the home opens: the generative-fill screen or the outpaint screen.
std::function<void(const Image&)> editorOpener(ToolDestination destination, QObject* owner, ToolOpener::HostLookup host)
{
    const bool outpaint = destination == ToolDestination::outpaint;
    const QString storyboard = outpaint ? QStringLiteral("Outpaint") : QStringLiteral("MagicFill");
    const QString identifier = outpaint ? QStringLiteral("OutpaintViewController") : QStringLiteral("GenerativeFillViewController");
    // A null owner makes this guard null from the start, and the callback then never opens an
    // editor.
    QPointer<QObject> guard(owner);
    return [guard, storyboard, identifier, host](const Image& picture) {
        if (!guard) return;
        std::shared_ptr<ViewController> editor = make(storyboard, identifier);
        if (!editor) return;
        // The picture is handed over before the push, so the editor already holds it when it goes
        // on the stack. An editor that can't take one is logged but still pushed.
        if (auto* receiver = dynamic_cast<ToolInputImageReceiver*>(editor.get())) receiver->setToolInputImage(picture);
        else Diagnostics::log(kFunction, QStringLiteral("%1 takes no input picture").arg(identifier));
        push(host, std::move(editor));
    };
}

} // namespace

// Every destination other than outpaint gets the inpainting mode and samples. A tool without a
// name or description gives an empty header string, not a missing one.
SampleAssetsHomeSetup ToolOpener::homeSetup(ToolDestination destination, const Tool& tool)
{
    SampleAssetsHomeSetup setup;
    const bool outpaint = destination == ToolDestination::outpaint;
    setup.type = outpaint ? SampleAssetsHomeSetup::Mode::outpaint : SampleAssetsHomeSetup::Mode::inpaint;
    setup.headerTitle = tool.feature_name ? localized(*tool.feature_name) : QString();
    setup.headerText = tool.description ? localized(*tool.description) : QString();
    setup.descriptionText = localized(QStringLiteral("To get started, upload your image or select a sample asset"));
    if (outpaint) setup.assetDataSource = std::make_shared<OutpaintAssetsDataSource>();
    else setup.assetDataSource = std::make_shared<GenerativeFillAssetsDataSource>();
    // Read from the same data source object that the setup keeps, so the list and its source
    // match.
    setup.assets = setup.assetDataSource->assets();
    return setup;
}

bool ToolOpener::openTool(ToolDestination destination, const Tool& tool, QObject* owner, HostLookup host)
{
    // Tested up front so that without a navigation stack no event is logged and no screen is
    // built.
    if (!host || !host()) return false;
    switch (destination) {
    case ToolDestination::inpainting:
    case ToolDestination::outpaint: {
        // Outpaint shares this branch but logs no event here.
        if (destination == ToolDestination::inpainting) AnalyticalManager::shared().logEventOnce(QStringLiteral("Tools_Inpainting"));
        std::shared_ptr<ViewController> home = make(QStringLiteral("MagicFill"), QStringLiteral("GenerativeFillHomeViewController"));
        if (!home) return false;
        SampleAssetsHomeSetup setup = homeSetup(destination, tool);
        // The picture callback has to be in the setup before the home is configured with it. It
        // carries the destination's choice of editor, since both destinations open the same home.
        setup.onImageSelection = editorOpener(destination, owner, host);
        if (auto* configurable = dynamic_cast<SampleAssetsHomeConfigurable*>(home.get())) configurable->configureSampleAssetsHome(setup);
        else Diagnostics::log(kFunction, QStringLiteral("the generative-fill home takes no setup"));
        return push(host, std::move(home));
    }
    case ToolDestination::imageRemix:
        AnalyticalManager::shared().logEventOnce(QStringLiteral("Tools_Image_Remix"));
        return push(host, make(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController")));
    case ToolDestination::batchUpscale:
        return push(host, make(QStringLiteral("BatchUpscale"), QStringLiteral("BatchUpscaleViewController")));
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return false;
}

} // namespace ornivel
