// The user's font configuration is looked at before the font library reads it: each file and
// folder it reads, each part of those folders that it reads, and what the font folders hold.
#include "platform/kit/base/FontConfigurationGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace ornivel;

namespace {

// True when the file opened and took every byte. It creates no folders, so the caller has to make
// the parent first.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Keeps each place inside the temporary folder, so the result does not depend on the font set-up
// of whoever runs the test.
FontConfigurationGuard::Places placesIn(const test::TempDir& dir)
{
    FontConfigurationGuard::Places places;
    places.home = dir.path("home");
    places.configHome = dir.path("home/.config");
    places.dataHome = dir.path("home/.local/share");
    return places;
}

} // namespace

TEST(FontConfigurationGuard, FindsTheUserFileThatCannotServe)
{
    enum class Kind { Regular, Fifo, LinkToZero, Large, Folder, DanglingLink };
    struct Case {
        const char* name;
        const char* path; // under the temporary folder
        Kind kind;
        bool unfit;
    };
    const Case cases[] = {
        {"fonts.conf, regular", "home/.config/fontconfig/fonts.conf", Kind::Regular, false},
        {"fonts.conf, FIFO", "home/.config/fontconfig/fonts.conf", Kind::Fifo, true},
        {"fonts.conf, link to /dev/zero", "home/.config/fontconfig/fonts.conf", Kind::LinkToZero, true},
        {"fonts.conf, past the bound", "home/.config/fontconfig/fonts.conf", Kind::Large, true},
        {"fonts.conf, a folder", "home/.config/fontconfig/fonts.conf", Kind::Folder, false},
        {"fonts.conf, a link to nothing", "home/.config/fontconfig/fonts.conf", Kind::DanglingLink, false},
        {"a part, FIFO", "home/.config/fontconfig/conf.d/10-mine.conf", Kind::Fifo, true},
        {"a file the library passes over, FIFO", "home/.config/fontconfig/conf.d/README", Kind::Fifo, false},
        {"conf.d itself, FIFO", "home/.config/fontconfig/conf.d", Kind::Fifo, true},
        {"~/.fonts.conf, FIFO", "home/.fonts.conf", Kind::Fifo, true},
        {"~/.fonts.conf.d part, link to /dev/zero", "home/.fonts.conf.d/20-old.conf", Kind::LinkToZero, true},
        {"FONTCONFIG_FILE, FIFO", "chosen.conf", Kind::Fifo, true},
        {"a font, regular", "home/.local/share/fonts/a/b.ttf", Kind::Large, false},
        {"a font, FIFO", "home/.local/share/fonts/a/b.ttf", Kind::Fifo, true},
        {"a font in ~/.fonts, link to /dev/zero", "home/.fonts/c.otf", Kind::LinkToZero, true},
        {"a font folder's link to nothing", "home/.fonts/gone.ttf", Kind::DanglingLink, false},
    };
    // Each case gets a fresh folder holding one entry, so an unfit result can come from that entry
    // alone. The chosen file is named in every case but exists in one, which also shows that a
    // missing one is no fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        FontConfigurationGuard::Places places = placesIn(dir);
        places.chosenFile = dir.path("chosen.conf");
        const QString path = dir.path(QString::fromLatin1(c.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        // The system calls take bytes and not a QString. The array is kept in a local because the
        // pointers passed below point into it.
        const QByteArray native = QFile::encodeName(path);
        switch (c.kind) {
        case Kind::Regular: ASSERT_TRUE(write(path, "<fontconfig/>")); break;
        // Opening a FIFO to read waits for a writer, and none ever comes here.
        case Kind::Fifo: ASSERT_EQ(::mkfifo(native.constData(), 0600), 0); break;
        // Reading /dev/zero meets no end, so a reader that wants the whole file would not finish.
        case Kind::LinkToZero: ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0); break;
        // The relative target is looked up beside the link, where nothing has that name.
        case Kind::DanglingLink: ASSERT_EQ(::symlink("nothing-here", native.constData()), 0); break;
        case Kind::Folder: ASSERT_TRUE(QDir().mkpath(path + "/inside")); break;
        case Kind::Large: {
            QFile file(path);
            // Growing the file to one byte past the bound needs no data written. The same size is
            // accepted for a font, so the bound is for configuration files.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(FontConfigurationGuard::kLargestFile + 1));
            break;
        }
        }
        const auto unfit = FontConfigurationGuard::firstUnfit(places);
        EXPECT_EQ(unfit.has_value(), c.unfit);
        // The reason has to quote the full path, so the user can tell which entry to mend.
        if (unfit) EXPECT_TRUE(unfit->why.contains("\"" + path + "\"")) << unfit->why.toStdString();
    }
}
