#pragma once

#include <QString>

#include <optional>

namespace ornivel::standin {

// The asset host's files: a folder served read-only. A request path never reaches outside it,
// whether by "..", an absolute path, a backslash or a symbolic link.
class AssetFolder {
public:
    enum class Lookup { Found, Missing, Refused };
    struct Result {
        Lookup lookup = Lookup::Missing;
        QString filePath;  // set when found
    };

    explicit AssetFolder(QString root);

    // relativePath is the request path after the asset prefix, percent-decoded.
    Result find(const QString& relativePath) const;

private:
    QString m_root;
};

} // namespace ornivel::standin
