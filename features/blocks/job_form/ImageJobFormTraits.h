#pragma once

#include "data/records/FeatureType.h"

#include <QString>

namespace ornivel {

class HomeViewModel;

// What tells one image-job form from another.
struct ImageJobFormTraits {
    FeatureType feature = FeatureType::remix;
    bool isRemix = true;
    QString advanceSettingsName;  // object name of the advanced-settings row
    QString uploadEvent;
    QString generatePromptEvent;
    QString cfgEvent;
    QString generateSource;       // the screen named by the "Generate" event; none is logged without it
    bool HomeViewModel::*advanceUsage = nullptr;
    bool pictureRequired = true;  // Generate waits for a picture
};

} // namespace ornivel
