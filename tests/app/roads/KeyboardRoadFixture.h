#pragma once

// The home by keyboard alone, for the keyboard road tests: a returning user's home tab with the
// window active, and the steps a keyboard user takes (Tab to a control, walk the whole chain).
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QApplication>

namespace ornivel::test {

class KeyboardRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home);
        input = home->ttiSingleViewController();
        ASSERT_TRUE(input);
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static QString nameOf(const QWidget* w) { return KitDriver::nameOf(w); }

    // Tab from the window until the focus comes round to the first stop again: the stops' names.
    QStringList walkTabChain()
    {
        window().setFocus();
        QList<QWidget*> walked;
        QStringList names;
        for (int i = 0; i < 200; ++i) {
            if (!KitDriver::pressKey(&window(), Qt::Key_Tab)) break;
            QWidget* now = focused();
            if (!walked.isEmpty() && now == walked.first()) break;
            walked << now;
            names << nameOf(now);
        }
        return names;
    }

    // The icon-only buttons on show that would show no name when the pointer rests on them.
    QStringList namelessIcons()
    {
        QStringList nameless;
        for (Button* button : window().findChildren<Button*>())
            if (button->isVisible() && !button->currentImage().isNull() && button->currentTitle().isEmpty()
                && button->effectiveToolTip().isEmpty())
                nameless << nameOf(button);
        return nameless;
    }

    // Every control of the top screen or sheet is a stop of its Tab chain, which Shift+Tab walks
    // backwards; the stops walked forwards, for the caller's own checks.
    QStringList expectEveryControlReached(const char* where)
    {
        QStringList controls;
        for (QWidget* control : KeyboardFocus::tabOrder(window().keyboardScope())) controls << nameOf(control);
        const QStringList walked = walkTabChain();
        EXPECT_GT(walked.size(), 1) << where;
        for (const QString& control : controls)
            EXPECT_TRUE(walked.contains(control)) << where << ": " << control.toStdString() << " is never reached; walked "
                                                  << walked.join(", ").toStdString();
        QStringList back;
        for (qsizetype i = 0; i < walked.size(); ++i) {
            KitDriver::pressKey(&window(), Qt::Key_Backtab);
            back.prepend(nameOf(focused()));
        }
        EXPECT_EQ(back.join(", ").toStdString(), walked.join(", ").toStdString()) << where << ": Shift+Tab walks it backwards";
        return walked;
    }

    bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 200 && focused() != target; ++i) KitDriver::pressKey(&window(), Qt::Key_Tab);
        return focused() == target;
    }

    TextToImageBaseViewController* home = nullptr;
    TTISingleViewController* input = nullptr;
};


} // namespace ornivel::test
