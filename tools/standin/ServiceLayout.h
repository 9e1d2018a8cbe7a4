#pragma once

// Where each service lives under the stand-in's base URL (see StandinServer.h).
namespace ornivel::standin::layout {

inline constexpr char generationPrefix[] = "/v1";
inline constexpr char feedbackPrefix[] = "/feedback-service";
inline constexpr char remoteConfigPath[] = "/remote-config";
inline constexpr char assetsPrefix[] = "/assets/";
inline constexpr char artCommunityPrefix[] = "/art-community";
inline constexpr char stockPhotoPrefix[] = "/stock-photos";
inline constexpr char webSearchPrefix[] = "/web-search";
inline constexpr char webPicturesPrefix[] = "/web-pictures/";

} // namespace ornivel::standin::layout
