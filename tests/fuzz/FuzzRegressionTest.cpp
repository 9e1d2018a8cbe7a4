// Every input kept in fuzz/regressions/<target>/ (inputs that once crashed a decoder, and the
// hostile shapes they stand for) goes through its decoders again; each must simply return.
#include "fuzz/FuzzInputs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ornivel;

TEST(FuzzRegressions, EveryKeptInputDecodesWithoutACrash)
{
    const QDir root(QStringLiteral(ORNIVEL_FUZZ_CASES));
    int replayed = 0;
    for (const QString& target : fuzz::targetNames()) {
        const QDir cases(root.filePath(target));
        for (const QString& name : cases.entryList(QDir::Files)) {
            SCOPED_TRACE((target + QLatin1Char('/') + name).toStdString());
            QFile file(cases.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(fuzz::run(target, file.readAll()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no cases under " << root.path().toStdString();
}

TEST(FuzzRegressions, DeepNestingReachesEveryDecoderWithoutACrash)
{
    // Deep enough to overflow a recursive reader's stack many times over.
    const QByteArray lists = QByteArray(200'000, '[') + QByteArray(200'000, ']');
    const QByteArray objects = QByteArray(100'000, '{').replace("{", "{\"a\":") + "1" + QByteArray(100'000, '}');
    for (const QString& target : fuzz::targetNames()) {
        EXPECT_TRUE(fuzz::run(target, lists));
        EXPECT_TRUE(fuzz::run(target, objects));
    }
}
