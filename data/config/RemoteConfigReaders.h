#pragma once

#include "data/records/Model.h"
#include "data/records/Style.h"
#include "data/config/GetDefaultHighResToggleProtocol.h"
#include "data/config/GetDefaultIRModelProtocol.h"
#include "data/config/GetDefaultImageRemixModeProtocol.h"
#include "data/config/GetDefaultTTIModelProtocol.h"
#include "data/config/GetIRModelsProtocol.h"
#include "data/config/GetIRStylesProtocol.h"
#include "data/config/GetTTIModelsProtocol.h"
#include "data/config/GetTTIStylesProtocol.h"

#include <QList>
#include <QString>

#include <memory>

namespace ornivel {

// The remote-configuration readers that the generation job records consult when they are made
// and turned into requests: default model and mode, model and style catalogues. The app installs
// the readers of its container once, at start; jobs made before that, and readers left out, read
// as they do before any configuration exists. Used on the main thread only.
struct RemoteConfigReaders {
    std::shared_ptr<const GetTTIModelsProtocol> getTTIModels;
    std::shared_ptr<const GetTTIStylesProtocol> getTTIStyle;
    std::shared_ptr<const GetIRModelsProtocol> getIRModels;
    std::shared_ptr<const GetIRStylesProtocol> getIRStyle;
    std::shared_ptr<const GetDefaultTTIModelProtocol> getDefaultTTIModel;
    std::shared_ptr<const GetDefaultHighResToggleProtocol> getDefaultHighResToggle;
    std::shared_ptr<const GetDefaultIRModelProtocol> getDefaultIRModel;
    std::shared_ptr<const GetDefaultImageRemixModeProtocol> getDefaultImageRemixMode;

    // The readers' values; a catalogue that is missing or unreadable reads as empty.
    QList<Model> ttiModels() const;
    QList<Style> ttiStyles() const;
    QList<Model> irModels() const;
    QList<Style> irStyles() const;
    qint64 defaultTTIModel() const;
    bool defaultHighResToggle() const;
    qint64 defaultIRModel() const;
    QString defaultImageRemixMode() const;

    // The installed readers (none at first), and their replacement.
    static const RemoteConfigReaders& current();
    static void install(RemoteConfigReaders readers);
};

} // namespace ornivel
