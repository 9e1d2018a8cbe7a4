/*
 * Supplies defaults and catalogues through one process-wide set of readers. An accessor asks its
 * reader on each call when there is one, and otherwise gives an empty list or a constant.
 * current() and install() work on the same object, so later calls see the replacement.
 */
#include "data/config/RemoteConfigReaders.h"

namespace ornivel {

namespace {
// Built on first use, so it does not depend on the initialisation order of other statics.
RemoteConfigReaders& installed()
{
    static RemoteConfigReaders readers;
    return readers;
}

// What the readers give while the repository holds no configuration.
constexpr qint64 unconfiguredModel = 1;
constexpr bool unconfiguredHighRes = true;
const char unconfiguredRemixMode[] = "scribble";
} // namespace

QList<Model> RemoteConfigReaders::ttiModels() const
{
    // A null reader and an empty optional both end as an empty list.
    return getTTIModels ? getTTIModels->execute().value_or(QList<Model>{}) : QList<Model>{};
}

QList<Style> RemoteConfigReaders::ttiStyles() const
{
    return getTTIStyle ? getTTIStyle->execute() : QList<Style>{};
}

QList<Model> RemoteConfigReaders::irModels() const
{
    return getIRModels ? getIRModels->execute().value_or(QList<Model>{}) : QList<Model>{};
}

QList<Style> RemoteConfigReaders::irStyles() const
{
    return getIRStyle ? getIRStyle->execute().value_or(QList<Style>{}) : QList<Style>{};
}

qint64 RemoteConfigReaders::defaultTTIModel() const
{
    return getDefaultTTIModel ? getDefaultTTIModel->execute() : unconfiguredModel;
}

bool RemoteConfigReaders::defaultHighResToggle() const
{
    return getDefaultHighResToggle ? getDefaultHighResToggle->execute() : unconfiguredHighRes;
}

qint64 RemoteConfigReaders::defaultIRModel() const
{
    return getDefaultIRModel ? getDefaultIRModel->execute() : unconfiguredModel;
}

QString RemoteConfigReaders::defaultImageRemixMode() const
{
    return getDefaultImageRemixMode ? getDefaultImageRemixMode->execute() : QString::fromLatin1(unconfiguredRemixMode);
}

const RemoteConfigReaders& RemoteConfigReaders::current()
{
    return installed();
}

void RemoteConfigReaders::install(RemoteConfigReaders readers)
{
    // Replaces the whole set: a reader left null in the argument drops the one installed before.
    installed() = std::move(readers);
}

} // namespace ornivel
