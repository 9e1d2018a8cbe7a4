// Every control of a screen pressed in turn, as a keyboard or a screen reader presses it: Return
// and Space with the focus brought there by Tab, and the accessible Press with the focus left on
// another control, animations on. After each press the app is still there, what the press led
// to is on top, and the focus is on a control of it; then the screen is brought back.
#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/services/ShareSheet.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/RecordingShareSheet.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include <iostream>

namespace ornivel::test {

enum class Way { Return, Space, Press };

// Which of a screen's controls a test presses: a slow screen is swept in two tests, by halves
// of its Tab stops, so that each stays well within its time under the sanitizers.
enum class Part { Whole, FirstHalf, SecondHalf };

inline const char* wayName(Way way)
{
    switch (way) {
    case Way::Return: return "Return";
    case Way::Space: return "Space";
    case Way::Press: return "Press";
    }
    return "";
}

class KeyboardSweep : public RoadFixture {
protected:
    using Reach = std::function<ViewController*()>;
    // Whether the screen, though still on top, can no longer be swept as it came (a list whose
    // last entry a press deleted): it is then made anew by its road.
    using Stale = std::function<bool(ViewController*)>;

    void SetUp() override
    {
        animated = true;
        RoadFixture::SetUp();
        ShareSheet::setShared(std::make_shared<RecordingShareSheet>());
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    void TearDown() override
    {
        RoadFixture::TearDown();
        ShareSheet::setShared(nullptr);
    }

    // A control by its object name (a cell by its class and item) and how many of that name
    // stand before it: a screen's Tab stops, read again after every press.
    static QString nameOf(const QWidget* w)
    {
        if (!w) return QStringLiteral("(nothing)");
        if (auto* cell = qobject_cast<const CollectionViewCell*>(w)) {
            for (QWidget* p = cell->parentWidget(); p; p = p->parentWidget())
                if (auto* collection = qobject_cast<CollectionView*>(p)) {
                    const auto path = collection->indexPathForCell(cell);
                    const QString kind = QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
                    return QStringLiteral("%1#%2.%3").arg(kind).arg(path ? path->section : -1).arg(path ? path->item : -1);
                }
        }
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }

    QList<QPair<QString, QWidget*>> stops()
    {
        QList<QPair<QString, QWidget*>> named;
        QHash<QString, int> seen;
        for (QWidget* w : KeyboardFocus::tabOrder(window().keyboardScope())) {
            const QString name = nameOf(w);
            const int n = seen[name]++;
            named.append({n ? QStringLiteral("%1 (%2)").arg(name).arg(n + 1) : name, w});
        }
        return named;
    }

    QWidget* stopNamed(const QString& name)
    {
        for (const auto& [n, w] : stops())
            if (n == name) return w;
        return nullptr;
    }

    // Tab from the window until the focus is on the control.
    bool tabTo(QWidget* target)
    {
        QPointer<QWidget> guard = target;
        window().setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 200 && guard && QApplication::focusWidget() != guard; ++i) KitDriver::pressKey(&window(), Qt::Key_Tab);
        return guard && QApplication::focusWidget() == guard;
    }

    // What is wrong after a press once things have settled, or nothing: the focus on a Tab stop
    // of what is on top, for a second of the clock on end.
    QString settledProblem()
    {
        QString problem;
        int held = 0;
        const auto fine = [&] {
            QWidget* scope = window().keyboardScope();
            QWidget* focused = QApplication::focusWidget();
            ViewController* top = topMost();
            if (window().presentationStack().isTransitioning()) problem = QStringLiteral("still moving");
            else if (!top || !top->viewIfLoaded() || !top->view()->isVisible()) problem = QStringLiteral("no screen on top");
            else if (!focused) problem = QStringLiteral("the focus is nowhere");
            else if (focused == &window()) problem = QStringLiteral("the focus is on the window");
            else if (!focused->isVisible()) problem = QStringLiteral("the focus is on a hidden ") + nameOf(focused);
            else if (!KeyboardFocus::tabOrder(scope).contains(focused))
                problem = QStringLiteral("the focus is on %1, no Tab stop of what is on top (%2)").arg(nameOf(focused), screens());
            else problem.clear();
            held = problem.isEmpty() ? held + 1 : 0;
            return held >= 10;
        };
        waitFor(fine, 8'000);
        return held >= 10 ? QString() : problem;
    }

    static bool pressAccessibly(QWidget* control)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

    static ViewController* contextOf(ViewController* screen)
    {
        while (screen && screen->parentViewController()) screen = screen->parentViewController();
        return screen;
    }

    // An overlay laid over everything (a tip) closes by Escape, once it has been on show long
    // enough to take it as an answer.
    void closeOverlay(QWidget* scope)
    {
        QPointer<QWidget> overlay = scope;
        waitFor([&] {
            if (!overlay || !overlay->isVisible()) return true;
            KitDriver::pressKey(&window(), Qt::Key_Escape);
            return false;
        }, 5'000);
    }

    // Back to the screen under test: what a press presented over it dismissed, what it pushed
    // popped, its tab chosen again; made anew by the road when it went.
    bool backTo(QPointer<ViewController>& screen, const Reach& reach, const Stale& stale = {})
    {
        if (screen && stale && stale(screen)) screen = reach();
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Settled: nothing moving, the screen's controls taking touches again.
            const auto settled = [&] {
                NavigationController* nav = screen ? screen->navigationController() : nullptr;
                return !window().presentationStack().isTransitioning() && !(nav && nav->isTransitioning()) && !stops().isEmpty();
            };
            waitFor(settled, 5'000);
            if (screen && topMost() == screen && window().keyboardScope() && KeyboardFocus::isWithin(window().keyboardScope(), screen->view()))
                return true;
            QWidget* scope = window().keyboardScope();
            ViewController* root = window().rootViewController();
            if (scope && !qobject_cast<PresentationLayer*>(scope) && (!root || scope != root->viewIfLoaded())) {
                closeOverlay(scope);
                continue;
            }
            ViewController* context = screen && screen->viewIfLoaded() && window().isAncestorOf(screen->view()) ? contextOf(screen) : nullptr;
            if (context && window().presentationStack().presentedBy(context)) {
                window().presentationStack().dismissPresented(context, false, {});
                continue;
            }
            if (screen) {
                for (ViewController* c = screen; c; c = c->parentViewController()) {
                    ViewController* parent = c->parentViewController();
                    if (auto* tabs = dynamic_cast<TabBarController*>(parent); tabs && tabs->selectedViewController() != c)
                        tabs->setSelectedViewController(c);
                }
                NavigationController* nav = screen->navigationController();
                if (nav && nav->topViewController() != screen) {
                    bool inStack = false;
                    for (const auto& c : nav->viewControllers()) inStack = inStack || c.get() == screen;
                    if (inStack) {
                        nav->popToViewController(screen, false);
                        continue;
                    }
                }
            }
            if (screen && topMost() == screen) continue;
            // Gone (its Back pressed): the road again from where that left the app.
            screen = reach();
            if (!screen) return false;
        }
        return screen && topMost() == screen;
    }

    // Every Tab stop of the screen the road leads to, pressed in every way.
    void sweep(const Reach& reach, Part part = Part::Whole, const Stale& stale = {})
    {
        QPointer<ViewController> screen = reach();
        ASSERT_TRUE(screen) << screens().toStdString();
        waitFor([] { return false; }, 300);
        const QString where = QString::fromLatin1(screen->metaObject()->className());
        QStringList names;
        for (const auto& stop : stops()) names << stop.first;
        ASSERT_FALSE(names.isEmpty()) << where.toStdString();
        QStringList problems;
        // A sheet takes the focus on its first control as it comes, never on its container.
        const auto presented = window().presentationStack().presentedControllers();
        if (ViewController* context = contextOf(screen); !presented.isEmpty() && context != presented.first() && window().presentationStack().layerOf(context))
            if (const QString problem = settledProblem(); !problem.isEmpty()) problems << QStringLiteral("on arrival at ") + where + QStringLiteral(": ") + problem;
        int pressed = 0;
        const int half = int(names.size() + 1) / 2;
        const int from = part == Part::SecondHalf ? half : 0;
        const int to = part == Part::FirstHalf ? half : int(names.size());
        for (int i = from; i < to; ++i) {
            for (Way way : {Way::Return, Way::Space, Way::Press}) {
                const QString what = QStringLiteral("%1 on %2 of %3").arg(QLatin1String(wayName(way)), names.at(i), where);
                if (!backTo(screen, reach, stale)) {
                    problems << what + QStringLiteral(": the screen could not be brought back (") + screens() + u')';
                    ADD_FAILURE() << problems.join(u'\n').toStdString();
                    return;
                }
                QWidget* control = stopNamed(names.at(i));
                if (!control) {
                    // Not on show in this state of the screen (a second picture before the first is in).
                    std::cout << "[ passed by] " << what.toStdString() << std::endl;
                    continue;
                }
                if (way == Way::Press) {
                    // The focus where the keys left it: on another control, the first one (a
                    // pushed screen's Back) unless that is the one pressed.
                    const auto now = stops();
                    QWidget* other = now.first().second != control ? now.first().second : (now.size() > 1 ? now.at(1).second : nullptr);
                    if (other && !tabTo(other)) problems << what + QStringLiteral(": Tab does not reach ") + nameOf(other);
                    if (!pressAccessibly(control)) continue;
                } else {
                    if (!tabTo(control)) {
                        problems << what + QStringLiteral(": Tab does not reach it");
                        continue;
                    }
                    KitDriver::pressKey(&window(), way == Way::Return ? Qt::Key_Return : Qt::Key_Space);
                }
                ++pressed;
                if (const QString problem = settledProblem(); !problem.isEmpty()) problems << what + QStringLiteral(": ") + problem;
            }
        }
        const QStringList swept = names.mid(from, to - from);
        std::cout << "[ swept    ] " << pressed << " presses on " << swept.join(u' ').toStdString() << std::endl;
        EXPECT_GT(pressed, swept.size()) << "every control is pressed";
        QStringList unknown;
        for (const QString& problem : problems) {
            QString reason = knownFault(problem.section(QStringLiteral(": "), 0, 0));
            if (!reason.isEmpty())
                std::cout << "[ known    ] " << problem.toStdString() << " (" << reason.toStdString() << ")" << std::endl;
            else
                unknown << problem;
        }
        EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
    }

    // Faults the sweep finds and that are not mended yet, each press by what it is ("Press on
    // backButton of CropViewController") with why it is left; a line goes when its fault does.
    static QString knownFault(const QString& what)
    {
        static const QList<QPair<QString, QString>> known;
        for (const auto& [press, reason] : known)
            if (press == what) return reason;
        return {};
    }

    ViewController* tool(qint64 featureId)
    {
        return openTool(featureId) ? topMost() : nullptr;
    }
};

} // namespace ornivel::test
