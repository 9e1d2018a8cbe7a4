#pragma once

#include "features/blocks/advanced/AdvanceSettingEntry.h"
#include "features/blocks/advanced/BaseAdvanceSettingsDescriptionViewController.h"

#include <QList>
#include <QStringList>

namespace ornivel {

// A "Settings" page over a list of pinnable settings: one row each with its help text and pin.
// The pins are read when it opens, kept in memory while the user toggles, and handed on by
// deliverPinnedTitles on "Done"; leaving any other way stores nothing.
class AdvanceSettingsDescriptionCore : public BaseAdvanceSettingsDescriptionViewController {
    Q_OBJECT
public:
    AdvanceSettingsDescriptionCore(QString nibName, QList<AdvanceSettingEntry> entries);

    QStringList pinnedSettingsTitles;

    const QList<AdvanceSettingEntry>& entries() const { return m_entries; }
    void setupDescriptions();
    void loadPinnedSettings();
    void pinStateDidChange(const QString& title, bool isPinned) override;
    // The pinned titles in the order of the entries.
    QStringList pinnedTitles() const;
    void didTapDone() override;

protected:
    void viewDidLoad() override;
    virtual void deliverPinnedTitles(const QStringList& titles) = 0;

private:
    QList<AdvanceSettingEntry> m_entries;
};

} // namespace ornivel
