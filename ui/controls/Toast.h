#pragma once

#include "platform/kit/base/Color.h"

#include <QFont>
#include <QString>

class QWidget;

namespace ornivel {
class WrappedLabelView;

// A short-lived message near the bottom of a view: it fades in over 0.3 s, stays `duration`
// seconds, fades out over 0.2 s and removes itself. Several may stand at once.
class Toast {
public:
    static constexpr double kFadeInDuration = 0.3;
    static constexpr double kFadeOutDuration = 0.2;
    static constexpr int kBottomInset = 20;
    static constexpr int kSideInset = 12;

    static WrappedLabelView* showToast(QWidget* view, const QString& message, const Color& textColor, const QFont& font,
                                       const Color& backgroundColor, double duration);

    // Where a toast of that size stands in a view of that size: centred, kBottomInset above the
    // bottom, at least kSideInset inside each side.
    static QRect frameFor(const QSize& toastSize, const QSize& viewSize);
};

} // namespace ornivel
