#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A screen as assistive technology sees it, where it takes the focus itself: a presented screen's
// layer (a dialog for a sheet or a screen over another, a pane for a full-screen one) or a
// screen's own view that takes keys (a pane). Named by the title of the screen it holds, a sheet without one by its
// heading; described by its message (an alert's text), which names it where there is no heading.
class AccessibleScreen : public QAccessibleWidget {
public:
    explicit AccessibleScreen(QWidget* widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QStringList messages() const;
};

} // namespace ornivel
