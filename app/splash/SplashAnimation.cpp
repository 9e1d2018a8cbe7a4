/*
 * Builds the launch animation as an AnimatedImage whose frames are rendered on demand from one
 * SVG. make() fills the frame list with empty images and sets a drawFrame callback; the callback
 * shares the parsed mark and draws the frame for the index it is given. A frame depends on nothing
 * but its index and the scale, so frames can be drawn in any order.
 */
#include "app/splash/SplashAnimation.h"

#include "platform/core/Diagnostics.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <cmath>
#include <numbers>

namespace ornivel {

namespace {

// The launch mark, read once; each frame is drawn from it the first time it is shown, so the
// splash paints after one frame's work rather than all of them.
struct Mark {
    QSvgRenderer renderer{SplashAnimation::kResource};
    QRectF badgeBounds, sparkBounds, orbitBounds;

    Mark()
    {
        badgeBounds = renderer.boundsOnElement(QStringLiteral("badge"));
        sparkBounds = renderer.boundsOnElement(QStringLiteral("spark"));
        orbitBounds = renderer.boundsOnElement(QStringLiteral("orbit"));
    }

    // The phase t runs from 0 to 35/36 and never reaches 1, so the last frame does not repeat the
    // first. At index 9, t is 0.25: the spark is at 1.08 of its size and the orbit has turned 90
    // degrees.
    Image draw(int index, double scale)
    {
        const double t = double(index) / SplashAnimation::kFrameCount;
        const QPointF centre(SplashAnimation::kSide / 2.0, SplashAnimation::kSide / 2.0);
        // The bitmap is sized in pixels while drawing stays in points: at scale 1.5 it is 360
        // pixels wide for 240 points.
        const int pixels = int(std::lround(SplashAnimation::kSide * scale));
        QImage frame(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);

        renderer.render(&painter, QStringLiteral("badge"), badgeBounds);

        // One full pulse per loop, between 88 % and 108 % of the spark's size.
        const double pulse = 0.98 + 0.10 * std::sin(2 * std::numbers::pi * t);
        painter.save();
        // Moving the centre to the origin and back keeps the spark in place while it is scaled;
        // the orbit below turns about the same point.
        painter.translate(centre);
        painter.scale(pulse, pulse);
        painter.translate(-centre);
        renderer.render(&painter, QStringLiteral("spark"), sparkBounds);
        painter.restore();

        painter.save();
        painter.translate(centre);
        painter.rotate(360.0 * t);
        painter.translate(-centre);
        renderer.render(&painter, QStringLiteral("orbit"), orbitBounds);
        painter.restore();
        // The painter has to let go of the bitmap before it is handed on.
        painter.end();
        return Image(frame, scale);
    }
};

} // namespace

std::shared_ptr<const AnimatedImage> SplashAnimation::make(double scale)
{
    // Written as a negated comparison so that NaN takes the fallback along with zero and negative
    // scales.
    if (!(scale > 0)) scale = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 2.0;
    auto animation = std::make_shared<AnimatedImage>();
    auto mark = std::make_shared<Mark>();
    if (!mark->renderer.isValid()) {
        Diagnostics::log(QStringLiteral("SplashAnimation.make"), QStringLiteral("the launch mark could not be read"));
        return animation;
    }
    for (int i = 0; i < kFrameCount; ++i) {
        animation->frames << Image();
        animation->delays << kFrameDelayMs;
    }
    // The callback holds a share in the mark, which keeps the renderer alive after make() returns.
    animation->drawFrame = [mark, scale](int index) { return mark->draw(index, scale); };
    animation->loopCount = 0;
    return animation;
}

} // namespace ornivel
