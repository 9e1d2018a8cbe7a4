/*
 * Defines the kit's standard colours, most of them as a pair for Color::dynamic with the light
 * value first and the dark one second; the rest are one fixed colour for both.
 */
#include "platform/kit/base/SystemColors.h"

namespace ornivel {

Color SystemColors::background() { return Color::dynamic(Qt::white, QColor(0x1C, 0x1C, 0x1E)); }
Color SystemColors::secondaryBackground() { return Color::dynamic(QColor(0xF2, 0xF2, 0xF7), QColor(0x2C, 0x2C, 0x2E)); }
Color SystemColors::label() { return Color::dynamic(Qt::black, Qt::white); }
// The light value has alpha 0x99, 60 percent, so it mixes with the ground beneath; the dark one is
// opaque.
Color SystemColors::placeholderText() { return Color::dynamic(QColor(0x3C, 0x3C, 0x43, 0x99), QColor(0x8E, 0x8E, 0x93)); }
// Blue and red a shade darker in light and lighter in dark than the phone's, so that text in
// them reads at 4.5:1 on the sheets' and alerts' grounds (#F2F2F2, #2C2C2E, #3B383E).
Color SystemColors::tint() { return Color::dynamic(QColor(0x00, 0x62, 0xCC), QColor(0x5A, 0xA9, 0xFF)); }
Color SystemColors::gray() { return QColor(0x8E, 0x8E, 0x93); }
Color SystemColors::destructive() { return Color::dynamic(QColor(0xD7, 0x00, 0x15), QColor(0xFF, 0x8A, 0x80)); }
Color SystemColors::switchOn() { return QColor(0x34, 0xC7, 0x59); }
Color SystemColors::switchOff() { return Color::dynamic(QColor(0xE9, 0xE9, 0xEA), QColor(0x39, 0x39, 0x3D)); }
Color SystemColors::sliderTrack() { return Color::dynamic(QColor(0xD1, 0xD1, 0xD6), QColor(0x48, 0x48, 0x4A)); }
// Both values are the same grey and differ in alpha alone: 0x1F (31 of 255, about 12 percent) in
// light, 0x3D (61, about 24 percent) in dark.
Color SystemColors::segmentedBackground() { return Color::dynamic(QColor(0x76, 0x76, 0x80, 0x1F), QColor(0x76, 0x76, 0x80, 0x3D)); }
Color SystemColors::segmentedSelection() { return Color::dynamic(Qt::white, QColor(0x63, 0x63, 0x66)); }
Color SystemColors::alertButton() { return Color::dynamic(QColor(0xF2, 0xF2, 0xF2), QColor(0x2C, 0x2C, 0x2E)); }
Color SystemColors::sheetGrabber() { return Color::dynamic(QColor(0xC7, 0xC7, 0xCC), QColor(0x5A, 0x5A, 0x5F)); }
Color SystemColors::pageIndicator() { return QColor(0x8E, 0x8E, 0x93, 0x80); }
// The fourth number is alpha out of 255: 40 is about 16 percent, so the line takes its shade from
// whatever it crosses.
Color SystemColors::separator() { return Color::dynamic(QColor(0, 0, 0, 40), QColor(255, 255, 255, 40)); }
// Black at 30 darkens a light cell by about 12 percent, and white at 40 lightens a dark one.
Color SystemColors::cellSelection() { return Color::dynamic(QColor(0, 0, 0, 30), QColor(255, 255, 255, 40)); }

} // namespace ornivel
