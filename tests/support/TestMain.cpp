// Test entry point: a headless QApplication and a private temporary home for every run, so that
// no test reads or writes the user's real data, settings, caches or pictures.
#include "tests/support/HomeEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    const QByteArray root = home.path().toUtf8();
    ornivel::test::pointHomeAt(root);
    qputenv("ORNIVEL_TESTING", "1");

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ornivel-tests"));
    return RUN_ALL_TESTS();
}
