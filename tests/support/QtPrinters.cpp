/*
 * Turns Qt values into the text GoogleTest shows when a comparison fails. QString and QByteArray
 * go through printBytes and come out quoted and escaped, QUrl is quoted inside its type's name,
 * and the rest go through printDebug. Each overload only writes to the stream it is given, so
 * there is no shared state and no order of calls to keep.
 */
#include "tests/support/QtPrinters.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Texts and bytes as GoogleTest prints a std::string: quoted, escaped, and where the bytes read as
// UTF-8 text, that text too.
void printBytes(const QByteArray& bytes, std::ostream* out)
{
    *out << ::testing::PrintToString(std::string(bytes.constData(), std::size_t(bytes.size())));
}

// The other values in Qt's own debug form, which names the type and each field.
template <typename T>
void printDebug(const T& value, std::ostream* out)
{
    QString text;
    // The temporary QDebug ends with this statement, so what it wrote is in text before the next
    // line reads it. nospace() turns off the blank QDebug puts after a value.
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace

// A null QString and an empty one both give no bytes, so they print alike.
void PrintTo(const QString& value, std::ostream* out) { printBytes(value.toUtf8(), out); }
void PrintTo(const QByteArray& value, std::ostream* out) { printBytes(value, out); }
// Fully encoded, a space in the path shows as %20.
void PrintTo(const QUrl& value, std::ostream* out) { *out << "QUrl(" << ::testing::PrintToString(value.toString(QUrl::FullyEncoded).toStdString()) << ")"; }
void PrintTo(const QUuid& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QVariant& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QSize& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QSizeF& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QPoint& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QPointF& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QRect& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QRectF& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QMargins& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QColor& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QImage& value, std::ostream* out) { printDebug(value, out); }
void PrintTo(const QDateTime& value, std::ostream* out) { printDebug(value, out); }
