#pragma once

namespace ornivel {

// Whether the app may write to the user's photo library.
enum class PhotoAuthorizationStatus { notDetermined, denied, authorized };

} // namespace ornivel
