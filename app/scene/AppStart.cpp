/*
 * Settles which run is the app before the delegate launches: a handed-off start returns null with
 * nothing launched, while taken and unclaimed both go on to launch.
 */
#include "app/scene/AppStart.h"

#include "app/launch/AppDelegate.h"
#include "app/scene/SceneSession.h"

namespace ornivel {

std::unique_ptr<SingleInstance> AppStart::launch(AppDelegate& delegate, const QStringList& arguments, const QString& serverName)
{
    auto instance = std::make_unique<SingleInstance>(serverName);
    if (instance->claim(SceneSession::linksInArguments(arguments)) == SingleInstance::Claim::handedOff) return nullptr;
    delegate.didFinishLaunchingWithOptions();
    return instance;
}

} // namespace ornivel
