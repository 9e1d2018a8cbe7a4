/*
 * Ties the result screen's storyboard identifier to a factory that makes a new controller at each
 * request, so no state carries over.
 */
#include "features/roads/text_to_image/result/TTIResultScreens.h"

#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerTTIResultScreens()
{
    Storyboard::registerFactory(QStringLiteral("Result"), QStringLiteral("ResultBaseViewController"),
                                [] { return std::make_shared<TTIResultViewController>(); });
}

} // namespace ornivel
