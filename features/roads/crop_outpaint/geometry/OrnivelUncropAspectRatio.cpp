/*
 * Turns a ratio's kind into the number used for geometry, the name shown and the icon's name. Each
 * lookup is a separate switch over the same kind, so a new kind needs a case in all three.
 */
#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"

#include "platform/kit/base/Localizable.h"

namespace ornivel {

double OrnivelUncropAspectRatio::value() const
{
    switch (m_kind) {
    // The picture's ratio is passed on unchecked; aspectFitRect and ResizableFrameMath::proposal
    // test for themselves that it is finite and above 0.
    case Kind::original: return m_ratio;
    // 0 means no fixed ratio and must not be used as a divisor.
    case Kind::free: return 0;
    case Kind::square: return 1;
    case Kind::ar4to5: return 0.8;
    case Kind::ar4to3: return 4.0 / 3;
    case Kind::ar3to2: return 1.5;
    case Kind::ar16to9: return 16.0 / 9;
    }
    // Reached only if m_kind holds a value outside the enum.
    return 0;
}

QString OrnivelUncropAspectRatio::name() const
{
    switch (m_kind) {
    case Kind::original: return localized(QStringLiteral("Original"));
    case Kind::free: return localized(QStringLiteral("Free"));
    case Kind::square: return localized(QStringLiteral("Square"));
    case Kind::ar4to5: return QStringLiteral("4:5");
    case Kind::ar4to3: return QStringLiteral("4:3");
    case Kind::ar3to2: return QStringLiteral("3:2");
    case Kind::ar16to9: return QStringLiteral("16:9");
    }
    return {};
}

QString OrnivelUncropAspectRatio::iconName() const
{
    switch (m_kind) {
    case Kind::original: return QStringLiteral("original");
    case Kind::free: return QStringLiteral("free");
    case Kind::square: return QStringLiteral("square");
    case Kind::ar4to5: return QStringLiteral("four_ratio_five");
    case Kind::ar4to3: return QStringLiteral("four_ratio_three");
    case Kind::ar3to2: return QStringLiteral("three_ratio_two");
    case Kind::ar16to9: return QStringLiteral("sixteen_ratio_nine");
    }
    return {};
}

} // namespace ornivel
