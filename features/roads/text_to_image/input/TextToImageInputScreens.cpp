/*
 * Lets storyboard "Home" build the text-to-image input and its page by identifier; it must run
 * before the page loads, since viewDidLoad there stops when the input cannot be made.
 */
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"

#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerTextToImageInputScreens()
{
    const QString home = QStringLiteral("Home");
    // Each call makes a new input, so separate screens do not share one.
    Storyboard::registerFactory(home, QStringLiteral("TTISingleViewController"),
                                [] { return std::make_shared<TTISingleViewController>(); });
    Storyboard::registerFactory(home, QStringLiteral("TextToImageBaseViewController"),
                                [] { return std::make_shared<TextToImageBaseViewController>(); });
}

} // namespace ornivel
