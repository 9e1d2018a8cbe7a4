#pragma once

#include "data/storage/OrnivelImageZipper.h"

namespace ornivel {

// Over platform/archive: entries are stored uncompressed (JPEG and PNG do not deflate), and
// unpacking refuses entries that would leave the destination and caps count and size (the whole
// by the room on the disk, up to maxUnpackedBytes).
class OrnivelImageZipperImp : public OrnivelImageZipper {
public:
    static constexpr qint64 maxUnpackedBytes = qint64(16) << 30;

    // Archives go to the app's documents directory.
    OrnivelImageZipperImp();
    // Archives go to the given folder; none makes zipping fail.
    explicit OrnivelImageZipperImp(std::optional<QString> documentsDirectory);

    // The file name zip() gives an archive of the name.
    static QString archiveFileName(const QString& name) { return name + QStringLiteral(".zip"); }

    Result<QUrl> zip(const QList<QUrl>& files, const QString& name) override;
    QString archiveFolder() const override { return m_documents.value_or(QString()); }
    Outcome<> unzip(const QUrl& file, const QUrl& destination, bool overwrite,
                    const std::optional<QString>& password) override;

private:
    std::optional<QString> m_documents;
};

} // namespace ornivel
