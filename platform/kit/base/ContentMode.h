#pragma once

#include <QRectF>
#include <QSizeF>

namespace ornivel {

// How an image view places its picture in its bounds.
enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };

// The rectangle the picture is drawn into; it may overflow the bounds (aspect fill, centre),
// which then clip it. An empty picture or bounds gives an empty rectangle.
QRectF contentModeRect(ContentMode mode, const QRectF& bounds, const QSizeF& imageSize);

} // namespace ornivel
