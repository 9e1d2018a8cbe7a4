#pragma once

#include <QStringList>

#include <map>

namespace ornivel {

// Which scripted status texts the processing-progress screen runs.
enum class ProgressType { Enhance, Generate, FaceFix };

// The status texts of each kind, in the order they are shown (localised keys).
std::map<ProgressType, QStringList> defaultProgressStatusDict();

} // namespace ornivel
