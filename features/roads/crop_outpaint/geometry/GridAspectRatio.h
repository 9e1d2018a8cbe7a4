#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// The grid's catalogue of named ratios (width / height). Nothing in the app offers it: the crop
// screen takes its ratios from remote configuration.
enum class GridAspectRatio {
    original, square, ar2to3, ar3to5, ar3to4, ar4to5, ar5to7, ar9to16,
    ar3to2, ar5to3, ar4to3, ar5to4, ar7to5, ar16to9
};

QString gridAspectRatioRawValue(GridAspectRatio ratio);
// The exact raw text only.
std::optional<GridAspectRatio> gridAspectRatioFromRawValue(const QString& text);
double gridAspectRatioValue(GridAspectRatio ratio);
// original, square, then the six landscape cases for a picture ratio above 1, else the portrait ones.
QList<GridAspectRatio> gridAspectRatios(double imageRatio);

} // namespace ornivel
