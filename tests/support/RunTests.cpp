/*
 * Prepares the environment before the QApplication is built, since Qt picks its platform plugin
 * then, and runs the tests with it alive.
 */
#include "tests/support/RunTests.h"

#include "tests/support/HomeEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace ornivel::test {

int runTests(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Declared before app, so the directory is removed only after app is destroyed.
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    const QByteArray root = home.path().toUtf8();
    pointHomeAt(root);
    qputenv("ORNIVEL_TESTING", "1");

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ornivel-tests"));
    return RUN_ALL_TESTS();
}

} // namespace ornivel::test
