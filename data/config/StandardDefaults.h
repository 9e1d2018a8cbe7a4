#pragma once

#include "data/config/AppTheme.h"
#include "data/config/ImageSaveFormat.h"

#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

// The typed front of the standard user-defaults store: one property for each setting that
// several screens share, each reading and writing the key named like the property
// (UserDefaultsKeys). Nothing is cached: every read asks the store, every write goes to it at
// once. A missing key, or one holding a value of another type, reads as the property's default.
// Setters return false when the store could not be written; the old value then stays.
//
// Main thread only.
class StandardDefaults {
public:
    // Re-applies the stored theme to the app's window; installed by the app at start.
    using ThemeApplier = std::function<void()>;

    static StandardDefaults& shared();

    // Stored as its number (0 system, 1 light, 2 dark). The setter re-applies the theme after
    // storing.
    AppTheme appTheme() const;
    bool setAppTheme(AppTheme theme);
    void setThemeApplier(ThemeApplier applier) { m_themeApplier = std::move(applier); }

    // None unless the stored text is exactly one of the formats' texts; none removes the key.
    std::optional<ImageSaveFormat> saveImageFormat() const;
    bool setSaveImageFormat(std::optional<ImageSaveFormat> format);
    // The launch rule: stores jpg unless a format is already stored; gives the format in effect.
    ImageSaveFormat ensureSaveImageFormat();

    bool askWhenDownloading() const;
    bool setAskWhenDownloading(bool value);
    // None removes the key.
    std::optional<QString> defaultSaveImagePath() const;
    bool setDefaultSaveImagePath(const std::optional<QString>& path);
    qint64 whatsNewVersionToEnableOnFirstOpen() const;
    bool setWhatsNewVersionToEnableOnFirstOpen(qint64 version);
    bool isTosViewed() const;
    bool setIsTosViewed(bool value);

    // Pins of the advanced settings: true shows the control on the input screen. All default to
    // false but ttiaspectRatioVisible and irStrength, which default to true.
    bool ttinegativePromptVisible() const;
    bool setTtinegativePromptVisible(bool value);
    bool ttiaspectRatioVisible() const;
    bool setTtiaspectRatioVisible(bool value);
    bool tticfgVisible() const;
    bool setTticfgVisible(bool value);
    bool ttiseedVisible() const;
    bool setTtiseedVisible(bool value);
    bool ttihighResVisible() const;
    bool setTtihighResVisible(bool value);
    bool ttistepsVisible() const;
    bool setTtistepsVisible(bool value);
    bool unclipVisible() const;
    bool setUnclipVisible(bool value);
    bool irnegativePromptVisible() const;
    bool setIrnegativePromptVisible(bool value);
    bool irStrength() const;
    bool setIrStrength(bool value);
    bool ircfgVisible() const;
    bool setIrcfgVisible(bool value);
    bool irseedVisible() const;
    bool setIrseedVisible(bool value);
    bool ipnegativePromptVisible() const;
    bool setIpnegativePromptVisible(bool value);
    bool ipcfgVisible() const;
    bool setIpcfgVisible(bool value);
    bool ipseedVisible() const;
    bool setIpseedVisible(bool value);

    // Whether the store holds any value under the key, whatever its type.
    bool isKeyPresent(const QString& key) const;

    // The store's plain readers, for the keys that single screens use directly: false and 0
    // when the key is missing or holds another type.
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    bool setBool(const QString& key, bool value);
    bool setInteger(const QString& key, qint64 value);

private:
    StandardDefaults() = default;

    static bool readBool(const char* key, bool fallback);
    static qint64 readInteger(const char* key, qint64 fallback);
    static bool writeBool(const char* key, bool value);
    static bool writeInteger(const char* key, qint64 value);

    ThemeApplier m_themeApplier;
};

} // namespace ornivel
