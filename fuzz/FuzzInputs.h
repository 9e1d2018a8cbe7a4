#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ornivel::fuzz {

// Feeds outside input to one family of decoders, the way it reaches the app. Each returns
// normally for any input; a crash, a hang or a sanitizer report is the fault. Used by the
// libFuzzer targets (fuzz/run) and by the suite, which replays the kept cases.

// Replies of the web services and remote-configuration lists, as the records decode them.
void serviceRecords(const QByteArray& input);
// A remote-configuration document, as fetched and as kept between starts.
void remoteConfig(const QByteArray& input);
// The deployment settings file.
void settingsFile(const QByteArray& input);
// The user-defaults file.
void defaultsFile(const QByteArray& input);
// An archive from the batch-upscale service, unpacked.
void zipExtraction(const QByteArray& input);
// Picture bytes from any endpoint, checked for wholeness as JPEG, BMP and GIF.
void pictureChecks(const QByteArray& input);

// The target names, as fuzz/run and fuzz/regressions/<name>/ know them.
QStringList targetNames();
// Runs the target of that name; false for an unknown name.
bool run(const QString& target, const QByteArray& input);

} // namespace ornivel::fuzz
