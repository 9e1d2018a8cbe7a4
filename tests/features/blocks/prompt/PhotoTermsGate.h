#pragma once

// The photo-upload terms in front of the prompt generator, as an input screen opens them: a
// stand-in generator that keeps the delegate it is given, registered while the gate lives, and
// waits for the terms sheet and for the generator.
#include "features/roads/onboarding/help/HelpScreens.h"
#include "features/roads/onboarding/help/pgInfoViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorConfigurable.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/ViewController.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"

namespace ornivel::test {

class PhotoTermsGate {
public:
    class Generator : public ViewController, public PromptGeneratorConfigurable {
    public:
        void setDelegate(GeneratePromptDelegate* d) override { delegate = d; }
        GeneratePromptDelegate* delegate = nullptr;
    };

    PhotoTermsGate()
    {
        registerHelpScreens();
        Storyboard::registerFactory(PromptGeneratorConfigurable::kStoryboard, PromptGeneratorConfigurable::kIdentifier,
                                    [] { return std::make_shared<Generator>(); });
    }
    ~PhotoTermsGate()
    {
        Storyboard::unregisterFactory(PromptGeneratorConfigurable::kStoryboard, PromptGeneratorConfigurable::kIdentifier);
    }
    PhotoTermsGate(const PhotoTermsGate&) = delete;
    PhotoTermsGate& operator=(const PhotoTermsGate&) = delete;

    // The terms sheet on top of window once its accept button shows; null when none comes.
    static pgInfoViewController* waitForSheet(Window& window)
    {
        pgInfoViewController* terms = nullptr;
        runUntil([&] {
            const auto chain = KitDriver::presentationChain(&window);
            terms = chain.isEmpty() ? nullptr : dynamic_cast<pgInfoViewController*>(chain.last());
            return terms && terms->acceptBtn() && terms->acceptBtn()->isVisible();
        });
        return terms;
    }

    // The stand-in generator on top of navigation once it is pushed; null when it is not.
    static Generator* waitForGenerator(NavigationController& navigation)
    {
        Generator* generator = nullptr;
        runUntil([&] { return (generator = dynamic_cast<Generator*>(navigation.topViewController())) != nullptr; });
        return generator;
    }
};

} // namespace ornivel::test
