#include "app/splash/SplashAnimation.h"

#include "platform/core/Diagnostics.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>

namespace ornivel {

std::shared_ptr<const AnimatedImage> SplashAnimation::make(double scale)
{
    auto animation = std::make_shared<AnimatedImage>();
    QSvgRenderer renderer(kResource);
    if (!renderer.isValid()) {
        Diagnostics::log(QStringLiteral("SplashAnimation.make"), QStringLiteral("the launch mark could not be read"));
        return animation;
    }

    const QString badge = QStringLiteral("badge"), spark = QStringLiteral("spark"), orbit = QStringLiteral("orbit");
    const QRectF badgeBounds = renderer.boundsOnElement(badge);
    const QRectF sparkBounds = renderer.boundsOnElement(spark);
    const QRectF orbitBounds = renderer.boundsOnElement(orbit);
    const QPointF centre(kSide / 2.0, kSide / 2.0);
    const int pixels = int(std::lround(kSide * scale));

    for (int i = 0; i < kFrameCount; ++i) {
        const double t = double(i) / kFrameCount;
        QImage frame(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);

        renderer.render(&painter, badge, badgeBounds);

        // One full pulse per loop, between 88 % and 108 % of the spark's size.
        const double pulse = 0.98 + 0.10 * std::sin(2 * std::numbers::pi * t);
        painter.save();
        painter.translate(centre);
        painter.scale(pulse, pulse);
        painter.translate(-centre);
        renderer.render(&painter, spark, sparkBounds);
        painter.restore();

        painter.save();
        painter.translate(centre);
        painter.rotate(360.0 * t);
        painter.translate(-centre);
        renderer.render(&painter, orbit, orbitBounds);
        painter.restore();
        painter.end();

        animation->frames << Image(frame, scale);
        animation->delays << kFrameDelayMs;
    }
    animation->loopCount = 0;
    return animation;
}

} // namespace ornivel
