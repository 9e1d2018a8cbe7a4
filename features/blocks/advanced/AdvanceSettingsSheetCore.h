#pragma once

#include "data/records/FeatureType.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/advanced/AdvanceSettingEntry.h"
#include "features/blocks/advanced/BaseAdvanceSettingsViewController.h"
#include "features/blocks/controls/CFGDelegate.h"
#include "features/blocks/controls/SeedDelegate.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace ornivel {

class CFGScaleView;
class NegativePromptView;
class SeedView;

// The advanced-settings sheet of an image job: negative prompt, guidance scale and seed, plus any
// controls a feature adds after the negative prompt. It owns no job: the host fills the value
// fields before the view loads, and every change goes straight to the host through the report
// hooks. The pins are the entries, in their order; they change through the "Settings" page.
class AdvanceSettingsSheetCore : public BaseAdvanceSettingsViewController,
                                 public SeedDelegate,
                                 public CFGDelegate,
                                 public NegativePromptDelegate {
    Q_OBJECT
public:
    AdvanceSettingsSheetCore(const QString& objectName, FeatureType feature, QList<AdvanceSettingEntry> entries);

    bool isSeedFixed = false;
    std::optional<quint64> seed;
    std::optional<float> cfg;
    std::optional<QString> negativePrompt;

    const QList<AdvanceSettingEntry>& entries() const { return m_entries; }
    SeedView* seedView() const { return m_seedView; }
    NegativePromptView* negativePromptView() const { return m_negativePromptView; }
    CFGScaleView* cfgView() const { return m_cfgView; }

    virtual void hidePinButtons();
    virtual void hideInfoButtons();
    void reportSettingsUpdated();
    void didTapTrailingMenuButton();
    // Stores every entry's pin, pinned when its title is listed, and reports each in entry order.
    void updatePinnedTitles(const QStringList& pinnedTitles);

    void seedDidChange(std::optional<quint64> seed) override;
    void seedPinDidChange(bool pinned) override;
    void fixedSeedDidChange(bool fixed) override;
    void cfgPinDidChange(bool pinned) override;
    void cfgValueDidChange(float value) override;
    void negativePromptDidChange(const QString& text) override;
    void negativePromptPinDidChange(bool pinned) override;
    void negativePromptTagsDidChange(const QStringList&) override {}
    bool allowsComponentOnboarding() override { return false; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void storePin(const QString& title, bool pinned);

    // What a feature adds: controls placed after the negative prompt, their first values (set after
    // the fixed-seed box), and whether they differ from their defaults.
    virtual QList<QWidget*> makeExtraControls(QWidget* parent) { Q_UNUSED(parent); return {}; }
    virtual void showExtraValues() {}
    virtual bool extraControlsUpdated() const { return false; }
    virtual std::shared_ptr<ViewController> makeDescriptionPage() = 0;

    // Where the host hears the changes; nothing is reported without a host.
    virtual bool hasHost() const = 0;
    virtual void reportPin(const QString& title, bool pinned) = 0;
    virtual void reportNegativePrompt(const QString& text) = 0;
    virtual void reportSeed(std::optional<quint64> seed) = 0;
    virtual void reportCfg(float value) = 0;
    virtual void reportUsed(bool used) = 0;
    virtual void reportSeedFixed(bool fixed) = 0;

private:
    FeatureType m_feature;
    QList<AdvanceSettingEntry> m_entries;
    NegativePromptView* m_negativePromptView = nullptr;
    CFGScaleView* m_cfgView = nullptr;
    SeedView* m_seedView = nullptr;
};

} // namespace ornivel
