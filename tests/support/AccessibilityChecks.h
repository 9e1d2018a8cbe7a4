#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ornivel::test {

// What assistive technology finds under a widget, walked through Qt's accessibility interfaces
// as a screen reader walks them.
class AccessibilityChecks {
public:
    // The controls on show (what takes the focus or a click) that a screen reader cannot tell
    // apart: without a name, or with no role of their own (a bare client, read as a filler), and the
    // controls of the Tab order that the walk never reaches. Each as "Class objectName: why".
    static QStringList unnamedControls(QWidget* root);
    // The tree as text, one line per object shown: role, name, state and value, indented.
    static QString dump(QWidget* root);
    // The name a screen reader reads for the presented screen that holds the view (its layer's),
    // or "(not presented)".
    static QString presentedScreenName(QWidget* view);
};

} // namespace ornivel::test
