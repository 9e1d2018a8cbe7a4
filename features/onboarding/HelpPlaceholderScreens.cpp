/*
 * Passes the start-up registration on to registerHelpScreens, so that callers need only this one
 * function and not the help screens' own header.
 */
#include "features/onboarding/HelpPlaceholderScreens.h"

#include "features/onboarding/help/HelpScreens.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

namespace {

template <typename T>
void add(const char* identifier)
{
    Storyboard::registerFactory(QStringLiteral("Help"), QString::fromLatin1(identifier), [] { return std::make_shared<T>(); });
}

} // namespace

void registerHelpPlaceholderScreens()
{
    registerHelpScreens();
}

} // namespace ornivel
