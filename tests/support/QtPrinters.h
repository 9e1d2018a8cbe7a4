#pragma once
// How a failing comparison prints the Qt values tests compare. Without these GoogleTest takes a
// QString for a list of characters and prints each as a "2-byte object", and a size or a colour
// as its bytes. They stand in the Qt types' own namespace (the global one), where GoogleTest's
// lookup finds them, and every test program's sources read this header first (tests/support's
// CMakeLists.txt), so that each is declared before a comparison needs it. A QStringList needs
// none of its own: GoogleTest prints it as a list of its texts.
#include <iosfwd>

class QByteArray;
class QColor;
class QDateTime;
class QImage;
class QMargins;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QString;
class QUrl;
class QUuid;
class QVariant;

void PrintTo(const QString& value, std::ostream* out);
void PrintTo(const QByteArray& value, std::ostream* out);
void PrintTo(const QUrl& value, std::ostream* out);
void PrintTo(const QUuid& value, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);
void PrintTo(const QSizeF& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QPointF& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QRectF& value, std::ostream* out);
void PrintTo(const QMargins& value, std::ostream* out);
void PrintTo(const QColor& value, std::ostream* out);
void PrintTo(const QImage& value, std::ostream* out);
void PrintTo(const QDateTime& value, std::ostream* out);
