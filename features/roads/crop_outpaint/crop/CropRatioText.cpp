#include "features/roads/crop_outpaint/crop/CropRatioText.h"

#include <QStringList>

#include <cmath>

namespace ornivel {

namespace {
std::optional<float> parsePiece(const QString& piece)
{
    // Qt's parser skips white space at both ends; a piece with any is refused instead.
    if (piece.isEmpty()) return std::nullopt;
    for (const QChar c : piece)
        if (c.isSpace()) return std::nullopt;
    bool ok = false;
    const float value = piece.toFloat(&ok);
    if (!ok) return std::nullopt;
    return value;
}
} // namespace

std::optional<double> cropRatioFromText(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char(':'));
    const auto width = parsePiece(pieces.first());
    const auto height = parsePiece(pieces.last());
    if (!width || !height) return std::nullopt;
    const double ratio = double(*width / *height);
    if (!std::isfinite(ratio)) return std::nullopt;
    return ratio;
}

} // namespace ornivel
