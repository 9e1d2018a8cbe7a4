#pragma once

#include "platform/loader/LoadableModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <QStringList>

namespace ornivel {

// Opens one of the program's optional modules (a shared library of ours that brings a heavy
// dependency along, such as OpenCV or Qt Multimedia) when it is first needed rather than at start.
// It is looked for beside the binary, then in each of the given folders in turn (the install's module
// folder, relative to the binary's), then in the build folder's for the programs that run only from
// there, or only in the folder ORNIVEL_MODULE_DIR names, when set; it stays loaded. The program
// itself knows no build folder: run from the build folder, it finds the modules where they lie
// relative to it as they do when installed.
class ModuleLibrary {
public:
    // The folders looked in after the given ones: what the tests and benchmarks register as they
    // start (a file the build adds to every program of the build folder but the installed one).
    static QStringList& buildTreeFolders()
    {
        static QStringList folders;
        return folders;
    }
    static bool addBuildTreeFolder(const QString& folder)
    {
        buildTreeFolders() << folder;
        return true;
    }

    // The folders a module is looked for in, in turn.
    static QStringList searchList(const QStringList& folders)
    {
        const QString chosen = qEnvironmentVariable("ORNIVEL_MODULE_DIR");
        if (!chosen.isEmpty()) return {chosen};
        // Without an application object the program's folder is unknown, and so is what a
        // relative folder is relative to.
        const bool known = QCoreApplication::instance() != nullptr;
        const QDir program(known ? QCoreApplication::applicationDirPath() : QString());
        QStringList searched;
        if (known) searched << program.path();
        for (const QString& folder : folders + buildTreeFolders()) {
            if (folder.isEmpty() || (!known && QDir::isRelativePath(folder))) continue;
            const QString path = QDir::cleanPath(program.absoluteFilePath(folder));
            if (!searched.contains(path)) searched << path;
        }
        return searched;
    }

    // The address of symbol in the module, or null with what was tried in error.
    static QFunctionPointer resolve(const QString& name, const char* symbol, const QStringList& folders, QString* error)
    {
        const QStringList searched = searchList(folders);
        QStringList tried;
        for (const QString& folder : searched) {
            // A FIFO, a device or a file cut short in a module's place would hold or end the
            // process in the loader; it is passed over, with why.
            const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
            if (QFileInfo(file).isSymLink() || QFileInfo::exists(file)) {
                if (const auto refusal = LoadableModule::refusal(QFile::encodeName(file).toStdString())) {
                    tried << QStringLiteral("%1: %2").arg(file, QString::fromStdString(*refusal));
                    continue;
                }
            }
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
