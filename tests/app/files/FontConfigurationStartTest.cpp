// The font library reads the user's font configuration and font folders at the first font lookup,
// on the splash: a FIFO there held the start for ever, a link to /dev/zero grew the program
// without end.
// With each such file the program reaches the screen after the splash, says once that fonts use
// the system's configuration alone, and leaves the file where it is (it is the user's).
#include "tests/support/SmokeStart.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace ornivel;

TEST(FontConfigurationStart, AStartWithAnUnfitUserFontConfigurationReachesTheHome)
{
    enum class Kind { Fifo, LinkToZero };
    struct Case {
        const char* name;
        const char* path; // under the home
        Kind kind;
    };
    const Case cases[] = {
        {"fonts.conf, FIFO", "config/fontconfig/fonts.conf", Kind::Fifo},
        {"fonts.conf, link to /dev/zero", "config/fontconfig/fonts.conf", Kind::LinkToZero},
        {"a part of conf.d, FIFO", "config/fontconfig/conf.d/10-mine.conf", Kind::Fifo},
        {"~/.fonts.conf, FIFO", ".fonts.conf", Kind::Fifo},
        {"~/.fonts.conf, link to /dev/zero", ".fonts.conf", Kind::LinkToZero},
        // The font folders are scanned and each file in them opened.
        {"a font in ~/.local/share/fonts, FIFO", "data/fonts/mine/x.ttf", Kind::Fifo},
        {"a font in ~/.fonts, link to /dev/zero", ".fonts/x.otf", Kind::LinkToZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        const QString path = home.path(QString::fromLatin1(c.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        const QByteArray native = QFile::encodeName(path);
        if (c.kind == Kind::Fifo) ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        else ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0);

        const auto start = test::SmokeStart::run(QStringLiteral(ORNIVEL_APP_BINARY), home.path());
        EXPECT_TRUE(start.ended) << "the start did not get past the splash\n" << start.console.toStdString();
        if (!start.ended) continue;
        EXPECT_EQ(start.exitCode, 0) << start.console.toStdString();
        EXPECT_EQ(start.console.count("ornivel: the user's font file \"" + path + "\" is not a regular file: fonts are "
                                      "looked up with the system's configuration alone"),
                  1)
            << start.console.toStdString();
        EXPECT_TRUE(start.console.contains("ornivel: started: the home is shown")) << start.console.toStdString();
        struct stat status {};
        EXPECT_EQ(::lstat(native.constData(), &status), 0) << "the user's file was moved";
    }
}
