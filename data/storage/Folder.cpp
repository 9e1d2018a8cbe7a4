/*
 * Confines file work to one folder. Methods that reach an entry by name go through childPath(),
 * which joins the name to the folder only if isPlainName() accepts it; otherwise the answer is an
 * empty optional. A Folder holds just a cleaned path and no open handle, so the folder need not
 * exist, and its state is looked up on disk at each call.
 */
#include "data/storage/Folder.h"

#include "platform/core/Diagnostics.h"
#include "platform/files/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ornivel {

namespace {
constexpr int maxNameBytes = 255;

} // namespace

// Steps through both names together, comparing runs of digits as numbers where both have one at
// that point, and single characters elsewhere.
bool Folder::naturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit()) ++ei;
            while (ej < b.size() && b.at(ej).isDigit()) ++ej;
            QStringView da = QStringView(a).sliced(i, ei - i), db = QStringView(b).sliced(j, ej - j);
            while (da.size() > 1 && da.front() == QLatin1Char('0')) da = da.sliced(1);
            while (db.size() > 1 && db.front() == QLatin1Char('0')) db = db.sliced(1);
            // Without leading zeros the longer run is the larger number, so "2" (one digit)
            // precedes "10" (two), and no conversion can overflow.
            if (da.size() != db.size()) return da.size() < db.size();
            if (const int c = da.compare(db); c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            if (a.at(i) != b.at(j)) return a.at(i) < b.at(j);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Names equal by value, such as "x_007" and "x_7", still need a fixed order; plain comparison
    // puts "x_007" first.
    return a < b;
}

Folder::Folder(QString path) : m_path(QDir::cleanPath(std::move(path))) {}

bool Folder::removeEntry(const QString& path)
{
    const QFileInfo info(path);
    // isDir() follows links, so the link check keeps a linked folder's contents from being
    // deleted.
    return info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool Folder::exists() const { return QFileInfo(m_path).isDir(); }

bool Folder::isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // The limit counts UTF-8 bytes: 128 letters "é" take 256 and are refused.
    if (name.toUtf8().size() > maxNameBytes) return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

std::optional<QString> Folder::childPath(const QString& name) const
{
    if (!isPlainName(name)) return std::nullopt;
    return m_path + QLatin1Char('/') + name;
}

std::optional<Folder> Folder::subfolder(const QString& name) const
{
    const auto path = childPath(name);
    if (!path || !QFileInfo(*path).isDir()) return std::nullopt;
    return Folder(*path);
}

std::optional<Folder> Folder::createSubfolder(const QString& name) const
{
    const auto path = childPath(name);
    if (!path || !QDir().mkpath(*path)) return std::nullopt;
    return Folder(*path);
}

std::optional<QString> Folder::createFile(const QString& name, const QByteArray& data) const
{
    const auto path = childPath(name);
    if (!path || !QDir().mkpath(m_path)) return std::nullopt;
    if (const Outcome<> written = AtomicFileWriter::write(*path, data); !written) {
        Diagnostics::log(QStringLiteral("Folder.createFile"), written.error().message);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> Folder::createFileIfMissing(const QString& name, const QByteArray& data) const
{
    const auto path = childPath(name);
    if (!path) return std::nullopt;
    const QFileInfo existing(*path);
    if (existing.isFile()) return path;
    // A folder or other entry already has the name.
    if (existing.exists()) return std::nullopt;
    return createFile(name, data);
}

QStringList Folder::files() const
{
    // Names starting with a dot stay out because QDir::Hidden is not asked for.
    QStringList names = QDir(m_path).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), naturalLess);
    QStringList paths;
    for (const QString& name : names) paths << m_path + QLatin1Char('/') + name;
    return paths;
}

} // namespace ornivel
