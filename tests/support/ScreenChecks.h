#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace ornivel::test {

// What a screenshot test asserts of what it shot: that something was drawn, that no visible text
// is cut by its frame, and that what the picture is of is on the screen.
class ScreenChecks {
public:
    // The picture holds at least this many distinct colours: a blank or one-colour frame fails.
    static bool drew(const QImage& shot, int minimumColours = 8);
    // The visible texts under root that need more room than their frame gives, each as
    // "objectName: text": labels, buttons' titles, segments' titles and empty fields' placeholders.
    // A kit label that ends its text with "…" on purpose is held to what it draws: it is cut only
    // where its frame clips that; a button that shortens its title on purpose, only where nothing
    // of the title is left to read.
    static QStringList cutTexts(const QWidget* root);
    // A visible label (or a button's title) under root shows this text whole, inside the picture
    // of root and inside what every parent on the way shows of it.
    static bool showsText(const QWidget* root, const QString& text);

    // The contrast ratio of two colours by their relative luminance, 1 to 21 (text wants 4.5,
    // an icon or a control's edge 3).
    static double contrast(const QColor& a, const QColor& b);
    // The strongest contrast that any pixel of the area (in the shot's pixels) has against the
    // ground colour: how well the icon or text drawn there stands out.
    static double strongestContrast(const QImage& shot, const QRect& area, const QColor& ground);
    // A widget's frame in the pixels of a shot of root (at the shot's scale).
    static QRect frameInShot(const QWidget* widget, const QWidget* root, const QImage& shot);
};

} // namespace ornivel::test
