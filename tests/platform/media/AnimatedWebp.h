#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

namespace ornivel::test {

// An animated WebP file of square frames, one colour each, made for tests: every frame is encoded
// by Qt's WebP writer and the frames are put together in the animation container.
QByteArray animatedWebp(const QList<QColor>& frames, int side, int frameMilliseconds, int loops = 0);

} // namespace ornivel::test
