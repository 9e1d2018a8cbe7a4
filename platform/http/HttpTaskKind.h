#pragma once

#include <QFlags>

namespace ornivel {

// The groups of running requests that can be cancelled together.
enum class HttpTaskKind {
    Plain = 0x1,    // plain POST and GET of a URL
    Upload = 0x2,   // multipart uploads
    Download = 0x4, // capped downloads
};
Q_DECLARE_FLAGS(HttpTaskKinds, HttpTaskKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(HttpTaskKinds)

inline constexpr HttpTaskKinds allHttpTaskKinds{HttpTaskKind::Plain, HttpTaskKind::Upload, HttpTaskKind::Download};

} // namespace ornivel
