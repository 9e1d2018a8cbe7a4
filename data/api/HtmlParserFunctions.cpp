#include "data/api/HtmlParserFunctions.h"

#include "platform/core/ModuleFunctions.h"

namespace ornivel {

const HtmlParserFunctions* HtmlParserFunctions::load(QString* error)
{
    return ModuleFunctions<HtmlParserFunctions>::load({QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, error);
}

const HtmlParserFunctions& HtmlParserFunctions::loaded()
{
    const HtmlParserFunctions* functions = load(nullptr);
    Q_ASSERT(functions);
    return *functions;
}

} // namespace ornivel
