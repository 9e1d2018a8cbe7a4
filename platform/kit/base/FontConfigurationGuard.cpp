#include "platform/kit/base/FontConfigurationGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <sys/stat.h>

namespace ornivel {

namespace {

// A folder of configuration nested deeper than this is not looked into; the library's own
// limit is far below any real tree.
constexpr int kDeepest = 4;

// The files of a configuration folder that the library reads: a name that starts with a digit
// and ends in ".conf", in name order.
QStringList partsOf(const QString& folder)
{
    QStringList parts;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (!name.isEmpty() && name.front().isDigit() && name.endsWith(QLatin1String(".conf"))) parts << dir.filePath(name);
    return parts;
}

std::optional<QString> unfitness(const QString& path, int depth)
{
    struct stat status {};
    // Nothing there, a link to nothing included: the library passes over it.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    if (S_ISDIR(status.st_mode)) {
        if (depth >= kDeepest) return std::nullopt;
        for (const QString& part : partsOf(path))
            if (auto why = unfitness(part, depth + 1)) return why;
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) return QStringLiteral("\"%1\" is not a regular file").arg(path);
    if (status.st_size > FontConfigurationGuard::kLargestFile)
        return QStringLiteral("\"%1\" is larger than %2 MiB").arg(path).arg(FontConfigurationGuard::kLargestFile >> 20);
    return std::nullopt;
}

// A font folder is scanned whole, its files opened by the font renderer: everything in it must be
// a folder or a regular file, links followed. A tree past these bounds is left to the library.
constexpr int kDeepestFonts = 8;
constexpr int kMostFontEntries = 20000;

std::optional<QString> unfitFont(const QString& folder, int depth, int& seen)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (++seen > kMostFontEntries) return std::nullopt;
        const QString path = dir.filePath(name);
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) continue;
        if (S_ISDIR(status.st_mode)) {
            if (depth < kDeepestFonts)
                if (auto why = unfitFont(path, depth + 1, seen)) return why;
        } else if (!S_ISREG(status.st_mode)) {
            return QStringLiteral("\"%1\" is not a regular file").arg(path);
        }
    }
    return std::nullopt;
}

} // namespace

FontConfigurationGuard::Places FontConfigurationGuard::Places::fromEnvironment()
{
    Places places;
    places.home = qEnvironmentVariable("HOME", QDir::homePath());
    places.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (places.configHome.isEmpty()) places.configHome = places.home + QStringLiteral("/.config");
    places.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (places.dataHome.isEmpty()) places.dataHome = places.home + QStringLiteral("/.local/share");
    places.chosenFile = qEnvironmentVariable("FONTCONFIG_FILE");
    return places;
}

QStringList FontConfigurationGuard::Places::userFiles() const
{
    QStringList files;
    if (!chosenFile.isEmpty()) files << QDir(systemFolder).absoluteFilePath(chosenFile);
    files << configHome + QStringLiteral("/fontconfig/conf.d") << configHome + QStringLiteral("/fontconfig/fonts.conf")
          << home + QStringLiteral("/.fonts.conf.d") << home + QStringLiteral("/.fonts.conf");
    return files;
}

QStringList FontConfigurationGuard::Places::userFontFolders() const
{
    return {dataHome + QStringLiteral("/fonts"), home + QStringLiteral("/.fonts")};
}

std::optional<FontConfigurationGuard::Unfit> FontConfigurationGuard::firstUnfit(const Places& places)
{
    for (const QString& file : places.userFiles())
        if (auto why = unfitness(file, 0)) return Unfit{file, *why};
    int seen = 0;
    for (const QString& folder : places.userFontFolders())
        if (auto why = unfitFont(folder, 0, seen)) return Unfit{folder, *why};
    return std::nullopt;
}

std::optional<QString> FontConfigurationGuard::guard()
{
    const Places places = Places::fromEnvironment();
    const auto unfit = firstUnfit(places);
    if (!unfit) return std::nullopt;
    // The system's own file in place of a chosen one, and nothing under the home: neither the
    // user's configuration nor the user's font folders and font cache.
    if (!places.chosenFile.isEmpty()) qunsetenv("FONTCONFIG_FILE");
    FcConfigEnableHome(FcFalse);
    const QString line =
        QStringLiteral("ornivel: the user's font file %1: fonts are looked up with the system's configuration alone")
            .arg(unfit->why);
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    return line;
}

} // namespace ornivel
