#pragma once

#include "platform/core/ModuleLibrary.h"

#include <QString>
#include <QStringList>

#include <mutex>

namespace ornivel {

// An outside library's functions as one of the program's modules hands them over: the module
// links the library, so that the library is loaded with it when its first caller needs it rather
// than with the program. Functions is a table of the library's own function pointers that names
// its module (moduleName) and the symbol of the module's function that gives the table
// (tableSymbol). The table is loaded once for the process.
template <typename Functions>
class ModuleFunctions {
public:
    using Table = const Functions* (*)();

    // The table, or null with what was tried in error when the module cannot be loaded.
    static const Functions* load(const QStringList& folders, QString* error)
    {
        static std::once_flag once;
        static const Functions* table = nullptr;
        static QString failure;
        std::call_once(once, [&folders] {
            const auto get = reinterpret_cast<Table>(
                ModuleLibrary::resolve(QString::fromLatin1(Functions::moduleName), Functions::tableSymbol, folders, &failure));
            if (get) table = get();
        });
        if (!table && error) *error = failure;
        return table;
    }
};

} // namespace ornivel
