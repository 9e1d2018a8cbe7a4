#include "data/api/HtmlParserFunctions.h"

#include "platform/core/ModuleFunctions.h"

namespace ornivel {

const HtmlParserFunctions* HtmlParserFunctions::load(QString* error)
{
    return ModuleFunctions<HtmlParserFunctions>::load({QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, error);
}

const HtmlParserFunctions& HtmlParserFunctions::loaded()
{
    // Every tag fed to the parser asks for it: loaded once, it is kept here.
    static const HtmlParserFunctions* const functions = load(nullptr);
    Q_ASSERT(functions);
    return *functions;
}

} // namespace ornivel
