#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>
#include <QStringList>

namespace ornivel {

// Opens one of the program's optional modules (a shared library of ours that brings a heavy
// dependency along, such as OpenCV or Qt Multimedia) when it is first needed rather than at start.
// It is looked for beside the binary, then in the build tree it was built in (or only in the folder
// ORNIVEL_MODULE_DIR names, when set); it stays loaded.
class ModuleLibrary {
public:
    // The address of symbol in the module, or null with what was tried in error.
    static QFunctionPointer resolve(const QString& name, const char* symbol, const QString& buildFolder, QString* error)
    {
        QStringList folders;
        const QString chosen = qEnvironmentVariable("ORNIVEL_MODULE_DIR");
        if (!chosen.isEmpty()) {
            folders << chosen;
        } else {
            if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
            if (!buildFolder.isEmpty()) folders << buildFolder;
        }
        QStringList tried;
        for (const QString& folder : folders) {
            QLibrary library(QDir(folder).filePath(name));
            if (!library.load()) {
                tried << library.errorString();
                continue;
            }
            if (QFunctionPointer function = library.resolve(symbol)) return function;
            tried << library.errorString();
        }
        if (error) *error = QStringLiteral("the module %1 is not available (%2)").arg(name, tried.join(QStringLiteral("; ")));
        return nullptr;
    }
};

} // namespace ornivel
