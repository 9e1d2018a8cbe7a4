#pragma once

#include "data/storage/DatabaseConfiguration.h"
#include "platform/core/Diagnostics.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace ornivel::test {

// Installs the app's database configuration on a file of a temporary folder, gives a clock the
// test moves by hand, and collects the diagnostics lines.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = ObjectStoreConfiguration::defaultConfiguration();
        DatabaseConfiguration::install(databasePath());
        m_previousSink = Diagnostics::setSink([this](const QString& line) { diagnostics.append(line); });
    }

    void TearDown() override
    {
        Diagnostics::setSink(m_previousSink);
        ObjectStoreConfiguration::setDefaultConfiguration(m_previous);
    }

    QString databasePath() const { return dir.path(QStringLiteral("Documents/default.db")); }

    // Each reading is one second after the one before.
    QDateTime tick()
    {
        now = now.addSecs(1);
        return now;
    }

    TempDir dir;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    QStringList diagnostics;

private:
    ObjectStoreConfiguration m_previous;
    Diagnostics::Sink m_previousSink;
};

} // namespace ornivel::test
