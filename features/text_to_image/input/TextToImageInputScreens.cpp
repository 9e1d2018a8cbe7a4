/*
 * Registers the factories that build the text-to-image screens from a storyboard name and an
 * identifier.
 */
#include "features/text_to_image/input/TextToImageInputScreens.h"

#include "features/text_to_image/input/TTIResultPlaceholderViewController.h"
#include "features/text_to_image/input/TTISingleViewController.h"
#include "features/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

void registerTextToImageInputScreens()
{
    const QString home = QStringLiteral("Home");
    Storyboard::registerFactory(home, QStringLiteral("TTISingleViewController"),
                                [] { return std::make_shared<TTISingleViewController>(); });
    Storyboard::registerFactory(home, QStringLiteral("TextToImageBaseViewController"),
                                [] { return std::make_shared<TextToImageBaseViewController>(); });
    const QString result = QStringLiteral("Result");
    const QString resultScreen = QStringLiteral("ResultBaseViewController");
    // The placeholder takes the result identifier only if nothing holds it yet, so a result screen
    // registered before this call is kept.
    if (!Storyboard::contains(result, resultScreen))
        Storyboard::registerFactory(result, resultScreen, [] { return std::make_shared<TTIResultPlaceholderViewController>(); });
}

} // namespace ornivel
