#pragma once

#include "data/storage/FileNotWritten.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The result-image files, named by the caller, as every layer of local storage offers them: the
// file persistence, the local data source and the local-storage repository.
class ResultFilesStore {
public:
    virtual ~ResultFilesStore() = default;

    // Writes the file whole or not at all; a failure says where and why.
    virtual FileWritten writeFile(const QByteArray& data, const QString& fileName) = 0;
    virtual std::optional<QByteArray> readFile(const QString& fileName) = 0;
    // The data of each file that could be read, in the order of the names.
    virtual QList<QByteArray> readFiles(const QStringList& fileNames) = 0;
    // Empties the whole folder; false when it does not exist or anything stayed behind.
    virtual bool deleteAllFiles() = 0;
    // Removes only the named files; true when none of them is left.
    virtual bool deleteFiles(const QStringList& fileNames) = 0;
};

} // namespace ornivel
