/*
 * Gives typed access to the user's saved preferences. Named getters and setters pass a compiled
 * key through four small helpers to the standard DefaultsStore, and each getter supplies the value
 * to use when nothing usable is stored. No preference is cached here, so a write is visible to the
 * next read whichever accessor made it. A second set of accessors takes the key as a string, with
 * fixed fallbacks of false and 0. Setters return the store's own result.
 */
#include "data/config/StandardDefaults.h"

#include "data/config/UserDefaultsKeys.h"
#include "platform/defaults/DefaultsStore.h"

namespace ornivel {

namespace Key = UserDefaultsKeys;

namespace {

QString keyText(const char* key)
{
    return QString::fromLatin1(key);
}

} // namespace

// The single instance is built on the first call and shared by all callers, so a theme applier set
// on it serves the whole program.
StandardDefaults& StandardDefaults::shared()
{
    static StandardDefaults defaults;
    return defaults;
}

// The fallback stands in only for a missing bool value: a stored false wins over a fallback of
// true.
bool StandardDefaults::readBool(const char* key, bool fallback)
{
    return DefaultsStore::standard()->boolValue(keyText(key)).value_or(fallback);
}

qint64 StandardDefaults::readInteger(const char* key, qint64 fallback)
{
    return DefaultsStore::standard()->integerValue(keyText(key)).value_or(fallback);
}

bool StandardDefaults::writeBool(const char* key, bool value)
{
    return DefaultsStore::standard()->setBool(keyText(key), value);
}

bool StandardDefaults::writeInteger(const char* key, qint64 value)
{
    return DefaultsStore::standard()->setInteger(keyText(key), value);
}

// The theme is saved as the enum's number, so renumbering AppTheme would change the meaning of
// choices already on users' machines.
AppTheme StandardDefaults::appTheme() const
{
    return AppTheme(readInteger(Key::appTheme, qint64(AppTheme::system)));
}

bool StandardDefaults::setAppTheme(AppTheme theme)
{
    const bool stored = writeInteger(Key::appTheme, qint64(theme));
    // Runs after the write, so an applier that reads appTheme() finds the new value. It runs even
    // when the write failed; the returned flag speaks for the store alone.
    if (m_themeApplier) m_themeApplier();
    return stored;
}

// None means that no format text is stored. The text is matched against the enum's raw values, so
// renaming a raw value would orphan saved choices.
std::optional<ImageSaveFormat> StandardDefaults::saveImageFormat() const
{
    const std::optional<QString> text = DefaultsStore::standard()->textValue(keyText(Key::saveImageFormat));
    if (!text) return std::nullopt;
    return fromRawValue<ImageSaveFormat>(*text);
}

bool StandardDefaults::setSaveImageFormat(std::optional<ImageSaveFormat> format)
{
    // None removes the key instead of storing a marker, which brings the getter back to its
    // "nothing chosen" answer.
    if (!format) return DefaultsStore::standard()->remove(keyText(Key::saveImageFormat));
    return DefaultsStore::standard()->setText(keyText(Key::saveImageFormat), rawValue(*format));
}

// Reads the chosen format and, when there is none, writes jpg so that later reads find a choice.
ImageSaveFormat StandardDefaults::ensureSaveImageFormat()
{
    if (const auto format = saveImageFormat()) return *format;
    // The result of the write is not checked: the caller gets jpg either way, and if it was not
    // stored the next call tries again.
    setSaveImageFormat(ImageSaveFormat::jpg);
    return ImageSaveFormat::jpg;
}

bool StandardDefaults::askWhenDownloading() const
{
    return readBool(Key::askWhenDownloading, false);
}

bool StandardDefaults::setAskWhenDownloading(bool value)
{
    return writeBool(Key::askWhenDownloading, value);
}

std::optional<QString> StandardDefaults::defaultSaveImagePath() const
{
    return DefaultsStore::standard()->textValue(keyText(Key::defaultSaveImagePath));
}

// Only none removes the key; an empty string is still passed on as text, so a caller that wants to
// clear the folder must pass none.
bool StandardDefaults::setDefaultSaveImagePath(const std::optional<QString>& path)
{
    if (!path) return DefaultsStore::standard()->remove(keyText(Key::defaultSaveImagePath));
    return DefaultsStore::standard()->setText(keyText(Key::defaultSaveImagePath), *path);
}

// A result of 0 can mean either that nothing was stored or that 0 was; isKeyPresent tells the two
// apart.
qint64 StandardDefaults::whatsNewVersionToEnableOnFirstOpen() const
{
    return readInteger(Key::whatsNewVersionToEnableOnFirstOpen, 0);
}

bool StandardDefaults::setWhatsNewVersionToEnableOnFirstOpen(qint64 version)
{
    return writeInteger(Key::whatsNewVersionToEnableOnFirstOpen, version);
}

bool StandardDefaults::isTosViewed() const
{
    return readBool(Key::isTosViewed, false);
}

bool StandardDefaults::setIsTosViewed(bool value)
{
    return writeBool(Key::isTosViewed, value);
}

bool StandardDefaults::ttinegativePromptVisible() const
{
    return readBool(Key::ttinegativePromptVisible, false);
}

bool StandardDefaults::setTtinegativePromptVisible(bool value)
{
    return writeBool(Key::ttinegativePromptVisible, value);
}

// Shown unless switched off: the fallback is true here, unlike the neighbouring visibility
// switches, so a fresh installation starts with it on.
bool StandardDefaults::ttiaspectRatioVisible() const
{
    return readBool(Key::ttiaspectRatioVisible, true);
}

bool StandardDefaults::setTtiaspectRatioVisible(bool value)
{
    return writeBool(Key::ttiaspectRatioVisible, value);
}

bool StandardDefaults::tticfgVisible() const
{
    return readBool(Key::tticfgVisible, false);
}

bool StandardDefaults::setTticfgVisible(bool value)
{
    return writeBool(Key::tticfgVisible, value);
}

bool StandardDefaults::ttiseedVisible() const
{
    return readBool(Key::ttiseedVisible, false);
}

bool StandardDefaults::setTtiseedVisible(bool value)
{
    return writeBool(Key::ttiseedVisible, value);
}

bool StandardDefaults::ttihighResVisible() const
{
    return readBool(Key::ttihighResVisible, false);
}

bool StandardDefaults::setTtihighResVisible(bool value)
{
    return writeBool(Key::ttihighResVisible, value);
}

bool StandardDefaults::ttistepsVisible() const
{
    return readBool(Key::ttistepsVisible, false);
}

bool StandardDefaults::setTtistepsVisible(bool value)
{
    return writeBool(Key::ttistepsVisible, value);
}

bool StandardDefaults::unclipVisible() const
{
    return readBool(Key::unclipVisible, false);
}

bool StandardDefaults::setUnclipVisible(bool value)
{
    return writeBool(Key::unclipVisible, value);
}

bool StandardDefaults::irnegativePromptVisible() const
{
    return readBool(Key::irnegativePromptVisible, false);
}

bool StandardDefaults::setIrnegativePromptVisible(bool value)
{
    return writeBool(Key::irnegativePromptVisible, value);
}

// Also on by default, as the aspect ratio switch is; only a stored false turns it off.
bool StandardDefaults::irStrength() const
{
    return readBool(Key::irStrength, true);
}

bool StandardDefaults::setIrStrength(bool value)
{
    return writeBool(Key::irStrength, value);
}

bool StandardDefaults::ircfgVisible() const
{
    return readBool(Key::ircfgVisible, false);
}

bool StandardDefaults::setIrcfgVisible(bool value)
{
    return writeBool(Key::ircfgVisible, value);
}

bool StandardDefaults::irseedVisible() const
{
    return readBool(Key::irseedVisible, false);
}

bool StandardDefaults::setIrseedVisible(bool value)
{
    return writeBool(Key::irseedVisible, value);
}

bool StandardDefaults::ipnegativePromptVisible() const
{
    return readBool(Key::ipnegativePromptVisible, false);
}

bool StandardDefaults::setIpnegativePromptVisible(bool value)
{
    return writeBool(Key::ipnegativePromptVisible, value);
}

bool StandardDefaults::ipcfgVisible() const
{
    return readBool(Key::ipcfgVisible, false);
}

bool StandardDefaults::setIpcfgVisible(bool value)
{
    return writeBool(Key::ipcfgVisible, value);
}

bool StandardDefaults::ipseedVisible() const
{
    return readBool(Key::ipseedVisible, false);
}

bool StandardDefaults::setIpseedVisible(bool value)
{
    return writeBool(Key::ipseedVisible, value);
}

// Tells a key that was never written from one holding false or 0, which the two string-key readers
// below cannot do.
bool StandardDefaults::isKeyPresent(const QString& key) const
{
    return DefaultsStore::standard()->contains(key);
}

// The fallback is false for every key, whatever the named getter uses. With nothing stored, the
// key behind ttiaspectRatioVisible reads false here but true through its own getter.
bool StandardDefaults::boolForKey(const QString& key) const
{
    return DefaultsStore::standard()->boolValue(key).value_or(false);
}

qint64 StandardDefaults::integerForKey(const QString& key) const
{
    return DefaultsStore::standard()->integerValue(key).value_or(0);
}

bool StandardDefaults::setBool(const QString& key, bool value)
{
    return DefaultsStore::standard()->setBool(key, value);
}

// Writes straight to the store with no side effects: saving the theme's key this way would not run
// the theme applier, as setAppTheme does.
bool StandardDefaults::setInteger(const QString& key, qint64 value)
{
    return DefaultsStore::standard()->setInteger(key, value);
}

} // namespace ornivel
