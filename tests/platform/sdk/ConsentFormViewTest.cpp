// The consent card: its whole text at any width, in the app's looks.
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPointer>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Every child of the card in layout order, each with the height its content needs at its width,
// one below the other, and all inside the card, which stays inside the cover.
void expectNothingClipped(ConsentFormView& view)
{
    QWidget* card = view.card();
    ASSERT_TRUE(view.rect().contains(card->geometry())) << "card " << card->height() << " high";
    const QList<QWidget*> parts{card->findChild<Label*>("consentTitleLabel"), view.bodyLabel(), view.privacyPolicyButton(),
                                view.consentButton(), view.declineButton()};
    int bottom = 0;
    for (QWidget* part : parts) {
        ASSERT_NE(part, nullptr);
        SCOPED_TRACE(part->objectName().toStdString());
        EXPECT_TRUE(card->rect().contains(part->geometry()));
        EXPECT_GE(part->y(), bottom) << "overlaps the part above";
        if (auto* label = qobject_cast<Label*>(part)) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "lines clipped at " << label->width();
        } else if (auto* button = qobject_cast<Button*>(part)) {
            EXPECT_EQ(button->visibleTitle(), button->title());
        }
        bottom = part->geometry().bottom();
    }
}

} // namespace

TEST(ConsentFormView, CardShowsItsWholeTextAtEveryWidth)
{
    KitScope scope;
    scope.show(std::make_shared<ViewController>());
    QPointer<ConsentFormView> view = new ConsentFormView(&scope.window(), QUrl("https://example.com/privacy"), {});
    for (int width : {300, 340, 390, 430, 800}) {
        SCOPED_TRACE(width);
        scope.window().resize(width, 844);
        ASSERT_EQ(view->geometry(), scope.window().rect());
        expectNothingClipped(*view);
    }
    // A larger text (a desktop's bigger default font) still fits whole.
    QFont larger = view->bodyLabel()->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.6);
    view->bodyLabel()->setFont(larger);
    scope.window().resize(390, 844);
    ASSERT_TRUE(runUntil([&] { return view->bodyLabel()->height() >= view->bodyLabel()->heightForWidth(view->bodyLabel()->width()); }));
    expectNothingClipped(*view);
    view->closeWith(std::nullopt);
}

TEST(Screenshots, ConsentForm)
{
    for (auto [style, name] : {std::pair{UserInterfaceStyle::Light, "light"}, std::pair{UserInterfaceStyle::Dark, "dark"}}) {
        KitScope scope;
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(std::make_shared<ViewController>());
        auto* view = new ConsentFormView(&scope.window(), QUrl("https://example.com/privacy"), {});
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("consent-form-%1").arg(name), "Your data and ads"));
        view->closeWith(std::nullopt);
    }
}

// A screen reader hears a dialog named by its heading, with what it asks, and the focus stays in
// it: given back to the screen beneath (a screen that appeared, a sheet that left), it comes back
// to the dialog's control.
TEST(ConsentFormView, IsADialogNamedByItsHeadingThatKeepsTheFocus)
{
    KitScope scope;
    auto home = std::make_shared<ViewController>();
    auto* beneath = new Button(QStringLiteral("Generate"), home->view());
    beneath->setFocusPolicy(Qt::StrongFocus);
    scope.show(home);
    QPointer<ConsentFormView> view = new ConsentFormView(&scope.window(), QUrl("https://example.com/privacy"), {});
    QCoreApplication::processEvents();

    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(view.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Your data and ads"));
    EXPECT_EQ(dialog->text(QAccessible::Description), view->bodyLabel()->text());
    EXPECT_TRUE(view->consentButton()->hasFocus());

    beneath->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->consentButton()->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    view->closeWith(std::nullopt);
}

// In a window too short for the card, the card stays inside it and scrolls its focused button
// into sight, rather than running off the bottom with its buttons.
TEST(ConsentFormView, ACardTallerThanTheWindowScrollsItsButtonIntoSight)
{
    KitScope scope;
    scope.show(std::make_shared<ViewController>());
    scope.window().resize(220, 300);
    QPointer<ConsentFormView> view = new ConsentFormView(&scope.window(), QUrl("https://example.com/privacy"), {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->rect().contains(view->card()->geometry()));
    view->declineButton()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QRect button(view->declineButton()->mapTo(view->card(), QPoint(0, 0)), view->declineButton()->size());
    EXPECT_TRUE(view->card()->rect().contains(button)) << "the focused button shows";
    view->closeWith(std::nullopt);
}
