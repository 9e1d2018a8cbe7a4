/*
 * Connects the shared settings sheet to inpainting. It passes in the feature type and pin entries,
 * takes the starting values from the host, creates the help page with itself as delegate, and
 * turns a pin change into the matching host callback.
 */
#include "features/roads/inpainting/advanced/IPAdvanceFeatureViewController.h"

#include "features/roads/inpainting/advanced/IPAdvanceSettingPins.h"
#include "features/roads/inpainting/advanced/IPAdvanceSettingsDescriptionViewController.h"

namespace ornivel {

using S = InpaintingAdvanceSettings;

IPAdvanceFeatureViewController::IPAdvanceFeatureViewController()
    : AdvanceSettingsSheet(QStringLiteral("IPAdvanceFeatureViewController"), FeatureType::inPainting,
                               IPAdvanceSettingPins::entries())
{
}

void IPAdvanceFeatureViewController::configureAdvanceSheet(IPAdvanceDelegate* host, const std::optional<QString>& text,
                                                           std::optional<float> value, std::optional<quint64> given,
                                                           bool fixed)
{
    setDelegate(host);
    // Empty optionals are stored as they come, so an unset value stays distinct from an empty text
    // or a zero.
    negativePrompt = text;
    cfg = value;
    seed = given;
    isSeedFixed = fixed;
}

std::shared_ptr<ViewController> IPAdvanceFeatureViewController::makeDescriptionPage()
{
    auto help = std::make_shared<IPAdvanceSettingsDescriptionViewController>();
    help->setDelegate(this);
    return help;
}

void IPAdvanceFeatureViewController::reportSettingPin(S setting, bool pinned)
{
    // There is no default branch: a setting added to the enum needs its own case here, or its pin
    // change reaches no one.
    switch (setting) {
    case S::negativePrompt: delegate()->negativePromptPinChanged(pinned); break;
    case S::cgfScale: delegate()->cfgPinChanged(pinned); break;
    case S::seed: delegate()->seedPinChanged(pinned); break;
    }
}

} // namespace ornivel
