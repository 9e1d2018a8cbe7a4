#pragma once

#include "app/scene/SingleInstance.h"

#include <QStringList>

#include <memory>

namespace ornivel {

class AppDelegate;

// A start becomes the app, and launches, only once it is known that no other run is the app: the
// launch takes what earlier runs left in the data folder (the writes they kept for a held database
// among them), which must go to the run that keeps its window, never to one that then hands its
// links over and ends.
class AppStart {
public:
    // Null when a running app took the links of arguments (the program's, its name first): exit
    // then, with nothing launched. Otherwise the delegate has launched, and this run's instance
    // (taken, or unclaimed when no socket can be had) holds later starts' links until answered.
    static std::unique_ptr<SingleInstance> launch(AppDelegate& delegate, const QStringList& arguments,
                                                  const QString& serverName = SingleInstance::defaultServerName());
};

} // namespace ornivel
