#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

class ImageView;

// Pictures of the asset host: every sample, tool thumbnail and tool animation is the host's base
// address followed by the path the remote entry gives, appended unchanged.
class AssetAddress {
public:
    // The base alone when there is no path.
    static QString of(const std::optional<QString>& path);
    // Loads the picture into the view through the image loader (animations play); an address that
    // the loader cannot fetch leaves the view with no address.
    static void load(ImageView* view, const std::optional<QString>& path);
    // The same, then done(true) once the picture shows, done(false) when it cannot come (not
    // when the view is given another address first).
    static void load(ImageView* view, const std::optional<QString>& path, std::function<void(bool shown)> done);
};

} // namespace ornivel
