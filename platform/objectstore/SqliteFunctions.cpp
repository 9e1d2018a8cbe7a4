#include "platform/objectstore/SqliteFunctions.h"

#include "platform/core/ModuleFunctions.h"

namespace ornivel {

const SqliteFunctions* SqliteFunctions::load(QString* error)
{
    return ModuleFunctions<SqliteFunctions>::load({QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, error);
}

const SqliteFunctions& sqlite()
{
    const SqliteFunctions* functions = SqliteFunctions::load(nullptr);
    Q_ASSERT(functions);
    return *functions;
}

} // namespace ornivel
