#pragma once

#include "platform/core/Result.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace ornivel {

// Zip archives of the batch-upscale files.
class OrnivelImageZipper {
public:
    virtual ~OrnivelImageZipper() = default;

    // Packs the files into the documents directory as name + ".zip" and gives its URL.
    virtual Result<QUrl> zip(const QList<QUrl>& files, const QString& name) = 0;
    // The folder zip() writes into; empty when there is none.
    virtual QString archiveFolder() const = 0;
    // Unpacks the archive into the destination folder; a refused, truncated or damaged archive is
    // a failure and leaves nothing behind.
    virtual Outcome<> unzip(const QUrl& file, const QUrl& destination, bool overwrite,
                            const std::optional<QString>& password) = 0;
};

} // namespace ornivel
