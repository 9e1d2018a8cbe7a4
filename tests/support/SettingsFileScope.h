#pragma once

#include "platform/settings/SettingsReport.h"
#include "tests/support/TempDir.h"

namespace ornivel::test {

// The settings read at start, for as long as the scope lives, as if from a file in a folder of
// its own; the earlier report comes back at its end.
class SettingsFileScope {
public:
    SettingsFileScope() : m_previous(SettingsReport::shared())
    {
        SettingsReport read;
        read.path = m_folder.path(QStringLiteral("settings.json"));
        SettingsReport::setShared(read);
    }
    ~SettingsFileScope() { SettingsReport::setShared(m_previous); }
    SettingsFileScope(const SettingsFileScope&) = delete;
    SettingsFileScope& operator=(const SettingsFileScope&) = delete;

    QString path() const { return SettingsReport::shared().path; }

private:
    TempDir m_folder;
    SettingsReport m_previous;
};

} // namespace ornivel::test
