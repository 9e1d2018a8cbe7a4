#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QString>
#include <QStringList>

namespace ornivel {

// Opens one of the program's optional modules (a shared library of ours that brings a heavy
// dependency along, such as OpenCV or Qt Multimedia) when it is first needed rather than at start.
// It is looked for beside the binary, then in each of the given folders in turn (the install's module
// folder, relative to the binary's, then the build tree's), or only in the folder ORNIVEL_MODULE_DIR
// names, when set; it stays loaded.
class ModuleLibrary {
public:
    // The address of symbol in the module, or null with what was tried in error.
    static QFunctionPointer resolve(const QString& name, const char* symbol, const QStringList& folders, QString* error)
    {
        QStringList searched;
        const QString chosen = qEnvironmentVariable("ORNIVEL_MODULE_DIR");
        if (!chosen.isEmpty()) {
            searched << chosen;
        } else {
            // Without an application object the program's folder is unknown, and so is what a
            // relative folder is relative to.
            const bool known = QCoreApplication::instance() != nullptr;
            const QDir program(known ? QCoreApplication::applicationDirPath() : QString());
            if (known) searched << program.path();
            for (const QString& folder : folders) {
                if (folder.isEmpty() || (!known && QDir::isRelativePath(folder))) continue;
                searched << QDir::cleanPath(program.absoluteFilePath(folder));
            }
        }
        QStringList tried;
        for (const QString& folder : searched) {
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
