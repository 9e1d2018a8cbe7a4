#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace ornivel {

// Every screen the storyboards can make, as (storyboard, identifier), sorted: for what walks them all.
QList<std::pair<QString, QString>> registeredStoryboardScreens();

} // namespace ornivel
