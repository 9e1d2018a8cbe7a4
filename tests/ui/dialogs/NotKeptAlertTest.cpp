// What "Picture Not Kept" says for the failures the file writer really gives.
#include "data/storage/FileNotWritten.h"
#include "platform/files/AtomicFileWriter.h"
#include "ui/dialogs/NotKeptAlert.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ornivel;

// The folder must appear exactly once in the message, whether or not the reason already names it,
// and the reason must survive word for word. Two of the reasons come from real writer failures,
// the third is plain text without a path.
TEST(NotKeptAlert, NamesTheFolderOnceWhateverTheReasonSays)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A file where a folder should be: the writer cannot make the folder, as root too.
    QFile blocker(temp.filePath(QStringLiteral("Ornivel")));
    // Opening for writing creates the file, which then occupies the name "Ornivel" that the folder
    // path needs as a directory.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = temp.filePath(QStringLiteral("Ornivel/2026"));

    const Result<QString> created = AtomicFileWriter::create(folder, QByteArray("jpeg"), [](int n) { return QStringLiteral("%1.jpg").arg(n); }, 3);
    ASSERT_FALSE(created);
    const Outcome<> written = AtomicFileWriter::write(folder + QStringLiteral("/1.jpg"), QByteArray("jpeg"), {.createFolder = true});
    ASSERT_FALSE(written);
    const struct {
        const char* what;
        QString reason;
    } failures[] = {
        {"a new file", created.error().message},
        {"a file replaced", written.error().message},
        {"a reason of its own", QStringLiteral("the reply could not be written there")},
    };
    for (const auto& failure : failures) {
        const FileNotWritten why = FileNotWritten::in(folder, 4, failure.reason);
        // One picture and several, so that both wordings are held to the same rule.
        for (const int pictures : {1, 5}) {
            const QString said = NotKeptAlert::message(why, pictures);
            // The message shows the path with the platform's separators, so the search converts
            // the folder in the same way; otherwise it would find nothing where they differ.
            EXPECT_EQ(said.count(QDir::toNativeSeparators(folder)), 1) << failure.what << ", " << pictures << ": " << said.toStdString();
            EXPECT_TRUE(said.contains(failure.reason)) << failure.what << ": the system's own words are kept";
        }
    }
}
