#pragma once

#include <QImage>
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
    // The visible labels under root whose text needs more room than their frame gives, each as
    // "objectName: text".
    static QStringList cutTexts(const QWidget* root);
    // A visible label under root shows this text.
    static bool showsText(const QWidget* root, const QString& text);
};

} // namespace ornivel::test
