/*
 * Builds the sheet's controls into one scrolling column, fills them with the host's values and
 * turns their delegate calls into the report hooks. loadView creates the controls and viewDidLoad
 * then wires and fills them. A change of prompt, guidance or seed sends the overall used flag
 * first and the value second. A pin change is written to the defaults and then reported, so pins
 * are stored even without a host, while value changes are dropped.
 */
#include "features/blocks/advanced/AdvanceSettingsSheetCore.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/ScrollView.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

AdvanceSettingsSheetCore::AdvanceSettingsSheetCore(const QString& objectName, FeatureType feature,
                                                   QList<AdvanceSettingEntry> entries)
    : m_feature(feature), m_entries(std::move(entries))
{
    setObjectName(objectName);
}

void AdvanceSettingsSheetCore::loadView()
{
    auto* root = new QWidget;
    root->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ScrollView(root);
    scroll->setObjectName(QStringLiteral("scrollView"));
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(24);
    m_negativePromptView = new NegativePromptView(content);
    m_negativePromptView->setObjectName(QStringLiteral("negativePromptView"));
    column->addWidget(m_negativePromptView);
    // Called while the guidance and seed views are still null, so an override can rely on the
    // negative prompt view but not on cfgView() or seedView().
    for (QWidget* control : makeExtraControls(content)) column->addWidget(control);
    m_cfgView = new CFGScaleView(content);
    m_cfgView->setObjectName(QStringLiteral("cfgView"));
    column->addWidget(m_cfgView);
    m_seedView = new SeedView(content);
    m_seedView->setObjectName(QStringLiteral("seedView"));
    column->addWidget(m_seedView);
    // The stretch takes the spare height, which keeps the controls at the top when they are
    // shorter than the sheet.
    column->addStretch(1);
    scroll->setContentView(content);
    setView(root);
}

void AdvanceSettingsSheetCore::viewDidLoad()
{
    BaseAdvanceSettingsViewController::viewDidLoad();
    // Tag changes are ignored by this sheet, so tags are turned off in the prompt view.
    m_negativePromptView->setEnableTags(false);
    // The delegates are attached before any value is shown, so a control that reports while it is
    // being filled already reaches this sheet.
    m_seedView->setDelegate(this);
    m_cfgView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    m_cfgView->featureType = m_feature;
    m_seedView->featureType = m_feature;
    m_seedView->setShowingFromTTIBaseViewModel(false);
    m_cfgView->setShowingFromTTIBaseViewModel(false);
    m_negativePromptView->showingFromTTIBaseViewModel = false;

    // The seed first: a seed of the job reaches the host as a change, as the field reports it.
    m_seedView->setSeed(seed);
    // Only a missing guidance value falls back to 9.5; a stored 0 is shown as 0.
    m_cfgView->setSteps(cfg.value_or(9.5f));
    m_seedView->checkBoxFixed()->setSelected(isSeedFixed);
    showExtraValues();
    m_negativePromptView->setNegativeText(negativePrompt.value_or(QString()));

    setNavigationTitle(QStringLiteral("Advance Settings"), UIColor::orNeutral(UIColor::onSurface()),
                       Typography::font(FontFace::SemiBold, 16));
    Button* cancel = addCancelBarButton();
    connect(cancel, &Button::clicked, this, [this] { didTapCancelForDismiss(); });
    // Read once, here: the flag must be set before the view loads, and changing it later neither
    // adds nor removes the button.
    if (showDescriptionMenuButton) {
        Button* menu = addDescriptionMenuButton();
        connect(menu, &Button::clicked, this, [this] { didTapTrailingMenuButton(); });
    }
    // Both calls are virtual and come last, so an override finds every control built and filled.
    hidePinButtons();
    hideInfoButtons();
}

void AdvanceSettingsSheetCore::hidePinButtons()
{
    m_seedView->setPinHidden(true);
    m_cfgView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
}

void AdvanceSettingsSheetCore::hideInfoButtons()
{
    // The prompt view hands out its info button, which may be null. The other two are searched by
    // object name, so renaming "infoButton" inside them would leave their buttons showing without
    // an error.
    if (m_negativePromptView->infoButton()) m_negativePromptView->infoButton()->hide();
    for (QWidget* control : std::initializer_list<QWidget*>{m_cfgView, m_seedView})
        if (auto* info = control->findChild<Button*>(QStringLiteral("infoButton"))) info->hide();
}

void AdvanceSettingsSheetCore::reportSettingsUpdated()
{
    if (!hasHost()) return;
    // Worked out afresh from all the controls on each change, not accumulated: one updated control
    // is enough for true, and once none counts as updated the next change reports false.
    reportUsed(m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated()
               || extraControlsUpdated());
}

void AdvanceSettingsSheetCore::didTapTrailingMenuButton()
{
    NavigationController* navigation = navigationController();
    // Without a navigation stack there is nowhere to push, so no page is made.
    if (!navigation) return;
    navigation->pushViewController(makeDescriptionPage(), true);
}

// For the entries "Seed" and "CGF Scale" and a list holding just "Seed", this stores and reports
// true for the first, then false for the second. A listed title that matches no entry has no
// effect.
void AdvanceSettingsSheetCore::updatePinnedTitles(const QStringList& pinnedTitles)
{
    // Every key is written on each Done, pinned or not.
    for (const AdvanceSettingEntry& entry : m_entries) storePin(entry.title, pinnedTitles.contains(entry.title));
}

void AdvanceSettingsSheetCore::storePin(const QString& title, bool pinned)
{
    // storePinned is a pointer to a StandardDefaults member, called on the shared instance. A
    // title without an entry stores nothing but is still reported. Storing comes first, so a host
    // that reads the defaults while handling the report finds the new state.
    for (const AdvanceSettingEntry& entry : m_entries)
        if (entry.title == title) (StandardDefaults::shared().*entry.storePinned)(pinned);
    if (hasHost()) reportPin(title, pinned);
}

void AdvanceSettingsSheetCore::seedDidChange(std::optional<quint64> value)
{
    if (!hasHost()) return;
    // The used flag goes out before the value, so a host handling the new seed already has the
    // current flag.
    reportSettingsUpdated();
    reportSeed(value);
}

void AdvanceSettingsSheetCore::fixedSeedDidChange(bool fixed)
{
    // The fixed box reports only itself; it does not send the used flag again.
    if (hasHost()) reportSeedFixed(fixed);
}

void AdvanceSettingsSheetCore::cfgValueDidChange(float value)
{
    if (!hasHost()) return;
    reportSettingsUpdated();
    reportCfg(value);
}

void AdvanceSettingsSheetCore::negativePromptDidChange(const QString& text)
{
    if (!hasHost()) return;
    reportSettingsUpdated();
    reportNegativePrompt(text);
}

// The titles are the raw values the entries carry.
void AdvanceSettingsSheetCore::seedPinDidChange(bool pinned) { storePin(QStringLiteral("Seed"), pinned); }
// The spelling must equal the entry's title letter for letter, since storePin compares strings.
// Changing it here alone would leave the stored pin untouched.
void AdvanceSettingsSheetCore::cfgPinDidChange(bool pinned) { storePin(QStringLiteral("CGF Scale"), pinned); }
void AdvanceSettingsSheetCore::negativePromptPinDidChange(bool pinned) { storePin(QStringLiteral("Negative Prompt"), pinned); }

} // namespace ornivel
