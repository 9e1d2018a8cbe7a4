/*
 * Loads the table of minizip functions through ModuleFunctions, from the module folder fixed at
 * build time.
 */
#include "platform/archive/MinizipFunctions.h"

#include "platform/core/ModuleFunctions.h"

namespace ornivel {

const MinizipFunctions* MinizipFunctions::load(QString* error)
{
    return ModuleFunctions<MinizipFunctions>::load({QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, error);
}

} // namespace ornivel
