#pragma once

#include "data/records/RawValue.h"
#include "features/blocks/advanced/AdvanceSettingsSheetCore.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

// The shared sheet bound to a feature's host interface and its enumeration of pinnable settings
// (raw values = entry titles). The host interface has the value requirements every sheet sends:
// negativePromptChanged, seedChanged, cfgChanged, advanceSettingsUsed and seedFixedChanged.
template <typename Delegate, typename Setting>
class AdvanceSettingsSheet : public AdvanceSettingsSheetCore {
public:
    using AdvanceSettingsSheetCore::AdvanceSettingsSheetCore;

    Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(Delegate* delegate) { m_delegate.reset(delegate); }

protected:
    // Stores every pin, pinned when the list holds its setting, and reports each in entry order.
    void storePinnedSettings(const QList<Setting>& pinned)
    {
        QStringList titles;
        for (Setting setting : pinned) titles << rawValue(setting);
        updatePinnedTitles(titles);
    }
    void reportPin(const QString& title, bool pinned) override
    {
        if (const std::optional<Setting> setting = fromRawValue<Setting>(title)) reportSettingPin(*setting, pinned);
    }
    virtual void reportSettingPin(Setting setting, bool pinned) = 0;

    bool hasHost() const override { return delegate() != nullptr; }
    void reportNegativePrompt(const QString& text) override { delegate()->negativePromptChanged(text); }
    void reportSeed(std::optional<quint64> value) override { delegate()->seedChanged(value); }
    void reportCfg(float value) override { delegate()->cfgChanged(value); }
    void reportUsed(bool used) override { delegate()->advanceSettingsUsed(used); }
    void reportSeedFixed(bool fixed) override { delegate()->seedFixedChanged(fixed); }

private:
    WeakDelegate<Delegate> m_delegate;
};

} // namespace ornivel
