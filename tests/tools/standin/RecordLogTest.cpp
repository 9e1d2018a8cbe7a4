/*
 * Checks what the request log writes and who may read it. The first test builds a record with
 * secrets in its query, headers, body and form parts, turns it into one line and looks for hashes
 * in place of the secrets. The second opens logs on real files in a temporary folder and inspects
 * their permission bits and earlier content.
 */
#include "tools/standin/RecordLog.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

using namespace ornivel;
using namespace ornivel::standin;

namespace {

// The form a secret is expected to take in the log: the prefix, then 64 lowercase hex digits of
// its SHA-256.
QByteArray hashed(const QByteArray& secret)
{
    return "sha256:" + QCryptographicHash::hash(secret, QCryptographicHash::Sha256).toHex();
}

} // namespace

TEST(RecordLog, EverySecretIsHashedAndTheRestKept)
{
    Record record;
    record.method = "POST";
    record.path = "/art-community/oauth2/token";
    // Secret and ordinary parameters share one query, so hashing the whole string would fail the
    // test. The value "monkey%20keyword" contains "key" but must survive, escape included.
    record.query = "key=s3cr3t-key&page=2&client_id=client-1&q=monkey%20keyword";
    record.headers.insert("x-api-key", "api-key-value");
    record.headers.insert("authorization", "Client-ID unsplash-key");
    record.headers.insert("bearer", "the-service-token");
    record.headers.insert("style-id", "7");
    record.headers.insert("content-type", "application/x-www-form-urlencoded");
    record.body = "grant_type=client_credentials&client_id=client-1&client_secret=very-secret";
    record.parts.append(Part{"access_token", "", "", "form-token"});
    record.parts.append(Part{"prompt", "", "", "a fox"});

    const QByteArray line = RecordLog::jsonLine(record);
    for (const QByteArray secret : {"s3cr3t-key", "client-1", "api-key-value", "unsplash-key", "the-service-token",
                                    "very-secret", "form-token"}) {
        EXPECT_FALSE(line.contains(secret)) << secret.constData() << " in " << line.constData();
        // The authorization value may be hashed with or without its "Client-ID " scheme; either
        // form passes.
        EXPECT_TRUE(line.contains(hashed(secret)) || line.contains(hashed("Client-ID " + secret))) << secret.constData();
    }
    // The 7 is sought with its quotes, because a bare digit could also turn up inside a hash.
    for (const QByteArray kept : {"page=2", "q=monkey%20keyword", "\"7\"", "grant_type=client_credentials", "a fox"})
        EXPECT_TRUE(line.contains(kept)) << kept.constData() << " missing from " << line.constData();
}

TEST(RecordLog, TheFileIsReadableByItsOwnerOnly)
{
    test::TempDir dir;
    const QString fresh = dir.path("fresh.jsonl");
    const QString older = dir.path("older.jsonl");
    {
        // The inner scope closes the file, so its line is on disk before the log opens it.
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}\n");
    }
    // An explicit chmod is not subject to the umask, so this file surely starts as 0644 and the
    // 0600 found later must come from the log.
    ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0644), 0);
    for (const QString& path : {fresh, older}) {
        RecordLog log;
        ASSERT_TRUE(log.open(path)) << log.errorString().toStdString();
        log.append(Record{});
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path.toStdString();
    }
    QFile kept(older);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("{}\n")) << "appended, not replaced";
    // A missing parent folder makes open() fail; it is not created.
    EXPECT_FALSE(RecordLog().open(dir.path("missing/folder/log.jsonl")));
}
