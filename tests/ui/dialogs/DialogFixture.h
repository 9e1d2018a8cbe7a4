/*
 * Puts a shared dialog within reach of a test, reads what it displays and records what it reports.
 * DialogScreen ties the dialog to a RecordingDialogOwner and shows the screen, but the test itself
 * presents the dialog. ShownDialog::of then turns the visible texts into a value to compare, while
 * the owner's list keeps the callbacks in order.
 */
#pragma once

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/ViewController.h"
#include "tests/support/KitScope.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/dialogs/DialogViewController.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <ostream>

namespace ornivel::test {

// An owner of a dialog that writes down what the dialog told it.
class RecordingDialogOwner : public QObject, public dialogDelegate {
public:
    QStringList calls;
    void didTapPrimary(DialogViewController&) override { calls << QStringLiteral("primary"); }
    void didTapSecondary(DialogViewController&, const QString& text) override
    {
        calls << QStringLiteral("secondary:") + text;
    }
    void didClose(DialogViewController& dialog) override
    {
        // A dialog that reports its close before it has left the screen is written down
        // differently, so a test expecting plain "close" also checks that order.
        calls << (dialog.presentingViewController() ? QStringLiteral("close:still up") : QStringLiteral("close"));
    }
};

// What a shown dialog says, as the user reads it.
struct ShownDialog {
    QString title;
    QString body;
    QString primary;
    std::optional<QString> secondary;

    static ShownDialog of(DialogViewController& dialog)
    {
        ShownDialog shown;
        shown.title = dialog.titleLabel()->isVisibleTo(dialog.view()) ? dialog.titleLabel()->text() : QString();
        shown.body = dialog.bodyLabel()->isVisibleTo(dialog.view()) ? dialog.bodyLabel()->text() : QString();
        shown.primary = dialog.primaryBtn()->title();
        // A hidden button stays nullopt, which differs from a visible button with an empty title.
        if (dialog.secondaryBtn()->isVisibleTo(dialog.view())) shown.secondary = dialog.secondaryBtn()->title();
        return shown;
    }

    // Compares all four fields. A null QString equals an empty one, so a hidden body matches "" in
    // a table.
    bool operator==(const ShownDialog&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside ShownDialog.
inline void PrintTo(const ShownDialog& d, std::ostream* os)
{
    *os << "{" << d.title.toStdString() << " | " << d.body.toStdString() << " | " << d.primary.toStdString() << " | "
        << d.secondary.value_or("<none>").toStdString() << "}";
}

// A screen that owns one dialog, as the feature screens do, shown in a kit window.
struct DialogScreen {
    KitScope scope;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    std::shared_ptr<DialogViewController> dialog = std::make_shared<DialogViewController>();
    RecordingDialogOwner owner;

    DialogScreen()
    {
        dialog->delegate.reset(&owner);
        scope.show(screen);
    }
};

} // namespace ornivel::test
