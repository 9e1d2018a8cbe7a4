#include "ui/style/ViewAlpha.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ornivel {

double ViewAlpha::alpha(const QWidget* view)
{
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect())) return effect->opacity();
    return 1.0;
}

void ViewAlpha::setAlpha(QWidget* view, double alpha)
{
    alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (alpha >= 1.0) {
        if (effect) view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

} // namespace ornivel
