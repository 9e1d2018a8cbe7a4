/*
 * Decides whether a tip may be offered and runs one tip from opening to end. showComponentTip()
 * spends the tip, gathers its data and starts a manager; showOverlay() builds the overlay and
 * makes the manager its delegate; the overlay's report then reaches overlayDidTapOutside(), which
 * closes everything. Two flags let a manager open once and finish once.
 */
#include "ui/tips/TextualOnboardingManager.h"

#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/home/HomeViewModel.h"
#include "ui/tips/ComponentOnboardingProtocol.h"
#include "ui/tips/ComponentTip.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"

namespace ornivel {

TextualOnboardingManager::TextualOnboardingManager(TextualOnboardingInputData inputData)
    : m_inputData(std::move(inputData))
{
}

TextualOnboardingManager::~TextualOnboardingManager() = default;

bool TextualOnboardingManager::isTipOffered(const QString& featureId, bool textualOnboardingEnabled)
{
    // Every doubtful case means no: the switch off, no stored list, no matching entry, or an entry
    // without an enabled flag.
    if (!textualOnboardingEnabled) return false;
    const auto features = loadTextualOnboardingFeatures(QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    if (!features) return false;
    for (const TextualFeatureOnboardingModel& feature : *features)
        if (feature.featureId == featureId) return feature.enableOnboarding.value_or(false);
    return false;
}

bool TextualOnboardingManager::isTipOffered(const QString& featureId, const HomeViewModel& home)
{
    const auto& reader = home.remoteConfigUseCases.getEnableTextualOnboarding;
    // A missing reader counts as the switch being off.
    return isTipOffered(featureId, reader && reader->execute());
}

std::shared_ptr<TextualOnboardingManager> TextualOnboardingManager::showComponentTip(
    const QString& featureId, QWidget* infoButton, QWidget* titleLabel, TextualOnboardingManagerDelegate* delegate,
    ComponentOnboardingProtocol* host)
{
    // Done before the checks below, so the tip is spent even when nothing can be shown.
    setTextualOnboardingFeature(featureId, false);
    const std::optional<ComponentTip> tip = ComponentTip::forFeature(featureId);
    ViewController* screen = ViewController::owning(infoButton);
    // Checked before the content is created, so an early return leaves no LabelHeading without an
    // owner.
    if (!tip || !screen) return nullptr;

    TextualOnboardingInputData data;
    data.parentViewController = screen;
    data.tappedView = infoButton;
    data.infoTextView = titleLabel;
    data.infoTextLabel = tip->infoTextLabel;
    data.overlayContent = new LabelHeading(tip->heading, tip->info);
    data.cornerRadius = 20;
    data.doShowNotch = true;
    data.showTransparentArea = false;

    // The manager has to be owned by a shared_ptr, because showOverlay() calls shared_from_this().
    // The host is set before showing, or it would miss the opening call.
    auto manager = std::make_shared<TextualOnboardingManager>(std::move(data));
    manager->setDelegate(delegate);
    manager->setHost(host);
    manager->showOverlay();
    return manager;
}

void TextualOnboardingManager::showOverlay()
{
    // A tapped view that has been destroyed reads as null here, and m_shown then stays false.
    if (m_shown || !m_inputData.tappedView) return;
    m_shown = true;
    // The preset supplies the options that the input data does not overwrite below.
    HighlightTextualOverlay::Options options = HighlightTextualOverlay::Options::settingComponent(m_inputData.infoTextLabel);
    options.image = Image(); // a tip of a setting component never has a picture
    options.doShowNotch = m_inputData.doShowNotch;
    options.doShowTransparentArea = m_inputData.showTransparentArea;
    options.cornerRadius = m_inputData.cornerRadius;
    if (auto* host = m_host.get()) host->componentOnboardingDidChange(true);
    m_overlay = HighlightTextualOverlay::show(m_inputData.tappedView, m_inputData.overlayContent, options);
    // This strong reference keeps the manager alive after the caller drops the returned pointer.
    if (m_overlay) m_overlay->setDelegate(shared_from_this());
}

void TextualOnboardingManager::overlayDidTapOutside()
{
    // A repeated report must not tell the host and the delegate twice.
    if (m_finished) return;
    m_finished = true;
    // The overlay goes first, so the host and then the delegate hear of the end after its removal
    // was requested.
    if (m_overlay) m_overlay->removeFromSuperview();
    if (auto* host = m_host.get()) host->componentOnboardingDidChange(false);
    if (auto* delegate = m_delegate.get()) delegate->textualOnboardingDidFinish();
}

} // namespace ornivel
