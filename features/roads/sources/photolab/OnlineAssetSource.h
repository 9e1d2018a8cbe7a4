#pragma once

namespace ornivel {

class OnlineAssetDelegate;

// Adopted by the web source screens (registered in storyboard "PhotoLab" as
// "DevianArtViewController", "UnsplashViewController" and "GoogleViewController") so that the
// image-source picker, which makes them by identifier, can set itself as their delegate.
class OnlineAssetSource {
public:
    static constexpr const char* kDevianArtIdentifier = "DevianArtViewController";
    static constexpr const char* kUnsplashIdentifier = "UnsplashViewController";
    static constexpr const char* kGoogleIdentifier = "GoogleViewController";

    virtual ~OnlineAssetSource() = default;
    // Held weakly.
    virtual void setDelegate(OnlineAssetDelegate* delegate) = 0;
    virtual OnlineAssetDelegate* delegate() const = 0;
};

} // namespace ornivel
