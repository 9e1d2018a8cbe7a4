#include "platform/objectstore/SqliteFunctions.h"

#include "platform/core/ModuleFunctions.h"

namespace ornivel {

const SqliteFunctions* SqliteFunctions::load(QString* error)
{
    return ModuleFunctions<SqliteFunctions>::load({QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, error);
}

const SqliteFunctions& sqlite()
{
    // Every cell read asks for it: loaded once, it is kept here rather than asked for again.
    static const SqliteFunctions* const functions = SqliteFunctions::load(nullptr);
    Q_ASSERT(functions);
    return *functions;
}

} // namespace ornivel
