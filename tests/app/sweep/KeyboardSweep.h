// Every control of a screen pressed in turn, each in the four ways a person presses it: a click,
// Return and Space with the focus brought there by Tab, and a screen reader's Press with the focus
// left on another control, animations on. Each press has to do something a person can see (a
// screen comes or goes, a state, a selection or a text changes, a request, a link, a draft or the
// pasteboard); what it opened over the screen is closed by Escape, else by its Close, and the keys
// are back on the control that opened it. A text field or a slider is reached and changed instead.
#pragma once

#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/kit/services/Pasteboard.h"
#include "platform/kit/services/ShareSheet.h"
#include "platform/kit/services/ShareSheetDialog.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Slider.h"
#include "platform/http/HttpSession.h"
#include "platform/media/ImageLoader.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/AccessibilityChecks.h"
#include "tests/support/KitDriver.h"
#include "tests/support/RecordingMailComposer.h"
#include "tests/support/RecordingPasteboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <iostream>
#include <utility>

namespace ornivel::test {

enum class Way { Click, Return, Space, Press };

// Which of a screen's controls a test presses: a slow screen is swept in two tests, by halves
// of its Tab stops, so that each stays well within its time under the sanitizers.
enum class Part { Whole, FirstHalf, SecondHalf };

inline const char* wayName(Way way)
{
    switch (way) {
    case Way::Click: return "Click";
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
        // The desktop's own share sheet, saving into this home; mail and the pasteboard recorded.
        ShareSheet::setShared(std::make_shared<ShareSheetDialog>(
            [this](const QString& name) { return home.path(QStringLiteral("shared-") + name); }, pasteboard));
        Pasteboard::setShared(pasteboard);
        MailComposer::setShared(mail);
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        window().activateWindow();
        QApplication::setActiveWindow(&window());
    }

    void TearDown() override
    {
        RoadFixture::TearDown();
        ShareSheet::setShared(nullptr);
        Pasteboard::setShared(nullptr);
        MailComposer::setShared(nullptr);
    }

    static QString nameOf(const QWidget* w) { return KitDriver::nameOf(w); }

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

    // The control's name among the Tab stops on top, or its bare name when it is none.
    QString stopNameOf(const QWidget* w)
    {
        for (const auto& [n, stop] : stops())
            if (stop == w) return n;
        return nameOf(w);
    }

    bool isStop(const QWidget* w) { return w && KeyboardFocus::tabOrder(window().keyboardScope()).contains(w); }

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

    // Runs the app until the condition has held for this much of its own clock on end; false
    // when it does not within the (real) deadline, which only bounds a hang.
    bool holds(const std::function<bool()>& condition, double seconds = 1.0, int timeoutMs = 20'000)
    {
        std::optional<double> since;
        const auto held = [&] {
            const double now = scope->clock().now();
            if (!condition()) since.reset();
            else if (!since) since = now;
            return since && now - *since >= seconds;
        };
        return waitFor(held, timeoutMs);
    }

    // The screen at rest: no request, download or decode under way and the same Tab stops, for a
    // second of the app's clock on end. A screen still filling in (a batch's last pictures, the
    // Generate More they unlock) shows other controls on a slow machine than on a fast one.
    bool atRest()
    {
        QStringList last;
        return holds([&] {
            QStringList now;
            for (const auto& stop : stops()) now << stop.first;
            const bool same = now == std::exchange(last, now);
            return same && HttpSession::shared()->runningCount() == 0 && ImageLoader::shared().pendingCount() == 0;
        }, 1.0, 60'000);
    }

    // What is wrong after a press once things have settled, or nothing: the focus on a Tab stop
    // of what is on top, for a second of the app's clock on end.
    QString settledProblem()
    {
        QString problem;
        const auto fine = [&] {
            QWidget* scope = window().keyboardScope();
            QWidget* focused = QApplication::focusWidget();
            ViewController* top = topMost();
            // A key's press lets its button go a moment later (animateClick), and only then clicks.
            const auto buttons = window().findChildren<QAbstractButton*>();
            if (std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); })) problem = QStringLiteral("a button still held down");
            else if (window().presentationStack().isTransitioning()) problem = QStringLiteral("still moving");
            else if (!top || !top->viewIfLoaded() || !top->view()->isVisible()) problem = QStringLiteral("no screen on top");
            else if (!focused) problem = QStringLiteral("the focus is nowhere");
            else if (focused == &window()) problem = QStringLiteral("the focus is on the window");
            else if (!focused->isVisible()) problem = QStringLiteral("the focus is on a hidden ") + nameOf(focused);
            else if (!KeyboardFocus::tabOrder(scope).contains(focused))
                problem = QStringLiteral("the focus is on %1, no Tab stop of what is on top (%2)").arg(nameOf(focused), screens());
            else problem.clear();
            return problem.isEmpty();
        };
        return holds(fine) ? QString() : problem;
    }

    // What a person can observe of the app: the screens and what holds the keys, every object on
    // show to assistive technology with its role, name, states and value, the pictures shown, and
    // what went out of it. The focus itself is left out: moving it is no press's effect.
    QStringList observed()
    {
        QStringList seen{screens(), QString::fromLatin1(window().keyboardScope() ? window().keyboardScope()->metaObject()->className() : "")};
        seen << AccessibilityChecks::dump(&window()).split(u'\n');
        for (ImageView* picture : window().findChildren<ImageView*>())
            if (picture->isVisible()) seen << QStringLiteral("picture %1 %2").arg(nameOf(picture)).arg(picture->image().bitmap().cacheKey());
        // What a text box holds, which its accessible reading leaves to the text itself (a prompt
        // put in by a Try over another one).
        for (QWidget* box : window().findChildren<QWidget*>())
            if (box->isVisible() && isChanged(box) && !qobject_cast<Slider*>(box)) seen << QStringLiteral("text %1 %2").arg(nameOf(box), textOf(box));
        seen << QStringLiteral("requests %1, links %2 %3, addresses %4, drafts %5, pasteboard %6")
                    .arg(server.records().size())
                    .arg(links->opened.size())
                    .arg(links->refused.size())
                    .arg(opened.size())
                    .arg(mail->drafts.size())
                    .arg(pasteboard->writes);
        return seen;
    }

    // What a screen reader presses for the control: the control itself, or, for a group of
    // choices that is one Tab stop (a row of segments), a choice in it not yet made.
    static QAccessibleActionInterface* pressable(QWidget* control)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        const auto presses = [](QAccessibleInterface* i) {
            QAccessibleActionInterface* actions = i ? i->actionInterface() : nullptr;
            return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ? actions : nullptr;
        };
        if (QAccessibleActionInterface* own = presses(iface)) return own;
        if (!iface || iface->role() != QAccessible::Grouping) return nullptr;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* choice = iface->child(i);
            if (choice && choice->role() == QAccessible::RadioButton && !choice->state().checked)
                if (QAccessibleActionInterface* actions = presses(choice)) return actions;
        }
        return nullptr;
    }

    static bool pressAccessibly(QWidget* control)
    {
        QAccessibleActionInterface* actions = pressable(control);
        if (!actions) return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

    // Chosen already (the selected ratio): pressing it again changes nothing, rightly.
    static bool isChosen(QWidget* control)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        return iface && (iface->state().selected || iface->state().checked);
    }

    static ViewController* contextOf(ViewController* screen)
    {
        while (screen && screen->parentViewController()) screen = screen->parentViewController();
        return screen;
    }

    // The screen is on top and holds the keys.
    bool onTop(ViewController* screen)
    {
        QWidget* keys = window().keyboardScope();
        return screen && topMost() == screen && keys && KeyboardFocus::isWithin(keys, screen->view());
    }

    // Something came over the screen, which is still there beneath it (not popped, not another
    // tab chosen in its place).
    bool covered(ViewController* screen)
    {
        if (!screen || onTop(screen) || !screen->viewIfLoaded() || !window().isAncestorOf(screen->view())) return false;
        for (ViewController* c = screen; c; c = c->parentViewController())
            if (auto* tabs = dynamic_cast<TabBarController*>(c->parentViewController()); tabs && tabs->selectedViewController() != c) return false;
        if (NavigationController* nav = screen->navigationController(); nav && nav->topViewController() != screen) {
            for (const auto& c : nav->viewControllers())
                if (c.get() == screen) return true;
            return false;
        }
        return true;
    }

    // A control on top, by its name or what a screen reader reads for it, that is one of these.
    QWidget* stopOfKind(const QStringList& kinds)
    {
        for (const QString& kind : kinds)
            for (const auto& [name, w] : stops()) {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
                if (name.contains(kind, Qt::CaseInsensitive) || (iface && iface->text(QAccessible::Name).contains(kind, Qt::CaseInsensitive)))
                    return w;
            }
        return nullptr;
    }

    // What the press opened over the screen closed as a person closes it: by Escape, else by its
    // Close pressed by Return, and a question whether to drop the work answered by Discard; what
    // is wrong on the way, or nothing.
    QString closeWhatCame(const QPointer<ViewController>& screen)
    {
        QStringList how;
        const auto uncovered = [&] { return holds([&] { return !covered(screen) && !window().presentationStack().isTransitioning(); }, 0.5, 5'000); };
        for (int step = 0; step < 4 && covered(screen); ++step) {
            ViewController* before = topMost();
            // A question that Escape raised whether to drop what was done there: answered yes, as
            // leaving is the point. What the press itself opened is closed by Escape first.
            QWidget* keys = window().keyboardScope();
            const bool asksToDrop = step > 0 && keys && AccessibilityChecks::dump(keys).contains(QStringLiteral("Discard"), Qt::CaseInsensitive);
            QWidget* answer = asksToDrop ? stopOfKind({QStringLiteral("discard"), QStringLiteral("yes")}) : nullptr;
            if (!answer) {
                how << QStringLiteral("Escape");
                KitDriver::pressKey(&window(), Qt::Key_Escape);
                if (uncovered()) break;
                if (topMost() != before) continue;
                answer = stopOfKind({QStringLiteral("close"), QStringLiteral("cross"), QStringLiteral("cancel"), QStringLiteral("done"), QStringLiteral("back")});
                if (!answer) return QStringLiteral("Escape does not close %1, and it has no Close").arg(screens());
            }
            how << nameOf(answer);
            if (!tabTo(answer)) return QStringLiteral("Tab does not reach %1 on %2").arg(nameOf(answer), screens());
            KitDriver::pressKey(&window(), Qt::Key_Return);
            if (uncovered()) break;
        }
        if (covered(screen)) return QStringLiteral("%1 do not close %2").arg(how.join(QStringLiteral(", ")), screens());
        if (const QString problem = settledProblem(); !problem.isEmpty()) return QStringLiteral("after ") + how.join(QStringLiteral(", ")) + QStringLiteral(": ") + problem;
        return {};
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
            if (onTop(screen)) return true;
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
        return onTop(screen);
    }

    // A text field takes a letter typed into it, a slider a step of the arrows; by a click, the
    // keys go into it. What is wrong, or nothing; the field's text is put back, and the keys
    // leave it, as a box being written in hides what only shows beside an idle one.
    QString change(QWidget* control, Way way)
    {
        const QString problem = changeOnce(control, way);
        window().setFocus(Qt::OtherFocusReason);
        runPending();
        return problem;
    }

    QString changeOnce(QWidget* control, Way way)
    {
        if (way == Way::Click) {
            if (!waitFor([&] {
                    KeyboardFocus::scrollIntoView(control);
                    return KitDriver::isTappable(control);
                }, 5'000) || !KitDriver::tap(control))
                return QStringLiteral("cannot be clicked: ") + KitDriver::failureReason();
            return waitFor([&] { return QApplication::focusWidget() == control; }, 5'000) ? QString() : QStringLiteral("a click does not put the keys in it");
        }
        if (!tabTo(control)) return QStringLiteral("Tab does not reach it");
        if (auto* slider = qobject_cast<Slider*>(control)) {
            const float before = slider->value();
            KitDriver::pressKey(&window(), Qt::Key_Right);
            if (slider->value() == before) KitDriver::pressKey(&window(), Qt::Key_Left);
            return slider->value() != before ? QString() : QStringLiteral("the arrows do not move it");
        }
        const auto text = [control] { return textOf(control); };
        const QString before = text();
        KitDriver::pressKey(&window(), Qt::Key_K);
        const bool typed = text() != before;
        if (typed) KitDriver::pressKey(&window(), Qt::Key_Backspace);
        return typed ? QString() : QStringLiteral("a letter typed does not go in");
    }

    static QString textOf(QWidget* control)
    {
        if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
        if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(control)) return rich->toPlainText();
        return QString();
    }

    static bool isChanged(QWidget* control)
    {
        return qobject_cast<Slider*>(control) || qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
               qobject_cast<QTextEdit*>(control);
    }

    // A surface painted on by dragging (a mask's picture): reached by Tab, never pressed.
    static bool isCanvas(QWidget* control)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        return iface && iface->role() == QAccessible::Canvas;
    }

    // Whether anything differs from what was seen before within a moment of the app's clock;
    // let go, once no button is held down (a key's press clicks as its button goes back up).
    bool changesSoon(const QStringList& before, bool letGo)
    {
        std::optional<double> since;
        bool changed = false;
        waitFor([&] {
            const double now = scope->clock().now();
            const auto buttons = window().findChildren<QAbstractButton*>();
            if (!since && (!letGo || std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); }))) since = now;
            changed = observed() != before;
            return changed || (since && now - *since >= 0.2);
        });
        return changed;
    }

    // The press itself, held down for a moment of the app's clock before it is let go: a control
    // that acts while held (hold to compare with the original) shows it then, and one whose
    // effect passes (a bar that shows a line for two seconds) as it is let go. Whether anything
    // changed in either moment.
    bool pressHolding(QWidget* control, Way way, const QStringList& before)
    {
        const Qt::Key key = way == Way::Return ? Qt::Key_Return : Qt::Key_Space;
        switch (way) {
        case Way::Click: QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, control->rect().center()); break;
        case Way::Return:
        case Way::Space: KitDriver::holdKey(&window(), key); break;
        case Way::Press: pressAccessibly(control); return changesSoon(before, true);
        }
        const bool changed = changesSoon(before, false);
        QPointer<QWidget> still = control;
        if (way == Way::Click) {
            if (still) QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        } else {
            KitDriver::releaseKey(&window(), key);
        }
        return changed || changesSoon(before, true);
    }

    // One press of the control in this way: what is wrong, or nothing.
    QString pressOnce(QPointer<ViewController>& screen, QWidget* control, Way way)
    {
        if (isChanged(control)) {
            if (way == Way::Space || way == Way::Press) return {};
            return change(control, way);
        }
        if (isCanvas(control)) return way == Way::Return && !tabTo(control) ? QStringLiteral("Tab does not reach it") : QString();
        QPointer<QWidget> opener = control;
        const QString openerName = stopNameOf(control);
        switch (way) {
        case Way::Click:
            // Once it has come to rest where a person can click it (a menu slides in by itself).
            if (!waitFor([&] {
                    KeyboardFocus::scrollIntoView(control);
                    return KitDriver::isTappable(control);
                }, 5'000))
                return QStringLiteral("cannot be clicked: ") + KitDriver::failureReason();
            break;
        case Way::Return:
        case Way::Space:
            // Once it takes the keys (a button fading back in beside a box just left).
            if (!waitFor([&] { return tabTo(control); }, 5'000)) return QStringLiteral("Tab does not reach it");
            break;
        case Way::Press: {
            if (!pressable(control)) return QStringLiteral("a screen reader cannot press it (no Press)");
            // The focus where the keys left it: on another control, the first one (a pushed
            // screen's Back) unless that is the one pressed.
            const auto now = stops();
            QWidget* other = now.first().second != control ? now.first().second : (now.size() > 1 ? now.at(1).second : nullptr);
            if (other && !tabTo(other)) return QStringLiteral("Tab does not reach ") + nameOf(other);
            break;
        }
        }
        // Where the keys go should the opener go away meanwhile: the control after it in Tab
        // order as it is now, else the next one after that still on show, else the one before.
        QList<QPointer<QWidget>> heirs;
        {
            const auto order = KeyboardFocus::tabOrder(window().keyboardScope());
            const qsizetype at = order.indexOf(control);
            for (qsizetype j = at + 1; at >= 0 && j < order.size(); ++j) heirs << order.at(j);
            for (qsizetype j = at - 1; j >= 0; --j) heirs << order.at(j);
        }
        const bool chosen = isChosen(control);
        const QStringList before = observed();
        // What an earlier way's press on it set in place, as it is now: a choice that is
        // already made (a ratio picked by the press before) is rightly left as it is.
        const bool setAlready = setBy.value(openerName) == before;
        const bool whileHeld = pressHolding(control, way, before);
        if (const QString problem = settledProblem(); !problem.isEmpty()) return problem;
        const QStringList after = observed();
        if (after == before && whileHeld) return {};
        if (after == before) {
            if (setAlready || (chosen && opener && isChosen(opener))) {
                std::cout << "[ set      ] " << wayName(way) << " on " << openerName.toStdString() << ": already as it sets it" << std::endl;
                return {};
            }
            return QStringLiteral("it does nothing");
        }
        if (!covered(screen)) {
            if (onTop(screen)) setBy.insert(openerName, after);
            return {};
        }
        const QString opened = screens();
        if (const QString problem = closeWhatCame(screen); !problem.isEmpty()) return problem;
        // The opener itself, or the cell of its item when its list was filled anew meanwhile.
        QWidget* focused = QApplication::focusWidget();
        const bool drawnAnew = !opener && stopNamed(openerName);
        if ((opener && isStop(opener)) || drawnAnew) {
            if (focused != opener && stopNameOf(focused) != openerName)
                return QStringLiteral("after %1 closed, the keys are on %2, not on the control that opened it").arg(opened, stopNameOf(focused));
            return {};
        }
        // The opener went away by itself (a tip's button once its tip was seen): the control
        // that came after it, passing text fields by (the keys put there would begin an edit).
        const auto heir = std::find_if(heirs.begin(), heirs.end(), [this](const QPointer<QWidget>& w) {
            return w && isStop(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w);
        });
        QWidget* expected = heir != heirs.end() ? heir->data() : nullptr;
        if (focused != expected)
            return QStringLiteral("after %1 closed, its opener had gone and the keys are on %2, not on %3 that came after it")
                .arg(opened, stopNameOf(focused), expected ? stopNameOf(expected) : QStringLiteral("a control"));
        return {};
    }

    // Every Tab stop of the screen the road leads to, pressed in every way.
    void sweep(const Reach& reach, Part part = Part::Whole, const Stale& stale = {})
    {
        setBy.clear();
        QPointer<ViewController> screen = reach();
        ASSERT_TRUE(screen) << screens().toStdString();
        ASSERT_TRUE(waitFor([&] { return onTop(screen) && !stops().isEmpty(); })) << screens().toStdString();
        ASSERT_TRUE(atRest()) << "never at rest: " << screens().toStdString();
        const QString where = QString::fromLatin1(screen->metaObject()->className());
        // The controls as the sweep found them, by name and place among those of the same name:
        // one that goes away once used leaves the others their names.
        QStringList names, bases;
        QList<QPointer<QWidget>> found;
        for (const auto& stop : stops()) {
            names << stop.first;
            bases << nameOf(stop.second);
            found << stop.second;
        }
        // Those hidden by their own press, and those of them gone for good (a tip's button once its
        // tip was seen), which have had the one press they take.
        QSet<QString> hidBy, spent;
        // The control of that name on the screen as it is: the one found, else (the screen made
        // anew) the one at its place among those of its name, the spent ones left out.
        const auto controlNamed = [&](qsizetype i) -> QWidget* {
            if (found.at(i)) return isStop(found.at(i)) ? found.at(i).data() : nullptr;
            QStringList wanted;
            for (qsizetype k = 0; k < names.size(); ++k)
                if (bases.at(k) == bases.at(i) && !spent.contains(names.at(k))) wanted << names.at(k);
            QList<QWidget*> current;
            for (const auto& [n, w] : stops())
                if (nameOf(w) == bases.at(i)) current << w;
            // Fewer than were found, the one its own press hid among them: that one is missing.
            if (hidBy.contains(names.at(i)) && current.size() < wanted.size()) return nullptr;
            const qsizetype j = wanted.indexOf(names.at(i));
            return j >= 0 && j < current.size() ? current.at(j) : nullptr;
        };
        QStringList problems;
        // A sheet takes the focus on its first control as it comes, never on its container.
        const auto presented = window().presentationStack().presentedControllers();
        if (ViewController* context = contextOf(screen); !presented.isEmpty() && context != presented.first() && window().presentationStack().layerOf(context))
            if (const QString problem = settledProblem(); !problem.isEmpty()) problems << QStringLiteral("on arrival at ") + where + QStringLiteral(": ") + problem;
        const int half = int(names.size() + 1) / 2;
        const int from = part == Part::SecondHalf ? half : 0;
        const int to = part == Part::FirstHalf ? half : int(names.size());
        for (int i = from; i < to; ++i) {
            for (Way way : {Way::Return, Way::Space, Way::Press, Way::Click}) {
                const QString what = QStringLiteral("%1 on %2 of %3").arg(QLatin1String(wayName(way)), names.at(i), where);
                if (!backTo(screen, reach, stale)) {
                    problems << what + QStringLiteral(": the screen could not be brought back (") + screens() + u')';
                    ADD_FAILURE() << problems.join(u'\n').toStdString();
                    return;
                }
                QWidget* control = controlNamed(i);
                // Not on show in this state of the screen (a picture a press took away): the
                // screen as its road makes it.
                if (!control && (screen = reach()) && backTo(screen, reach, stale)) control = controlNamed(i);
                if (!control && hidBy.contains(names.at(i))) {
                    // Hidden by its own press, and not on show on the screen made anew either: a
                    // control used once (a tip's button once its tip was seen), its ways done.
                    spent.insert(names.at(i));
                    std::cout << "[ spent    ] " << names.at(i).toStdString() << " of " << where.toStdString()
                              << ": gone once used, " << wayName(way) << " and the ways after it done" << std::endl;
                    break;
                }
                if (!control) {
                    problems << what + QStringLiteral(": not on show even on the screen made anew (") + screens() + u')';
                    continue;
                }
                QPointer<QWidget> pressed = control;
                QString problem = pressOnce(screen, control, way);
                // Hidden by the walk of the keys to it (Random beside a prompt box that holds
                // text, once a Tab into the box began editing it): on the screen made anew.
                if (problem == QStringLiteral("Tab does not reach it") && pressed && !isStop(pressed) && onTop(screen) && (screen = reach()) && backTo(screen, reach, stale))
                    if (QWidget* again = controlNamed(i)) {
                        pressed = again;
                        problem = pressOnce(screen, again, way);
                    }
                if (!problem.isEmpty()) problems << what + QStringLiteral(": ") + problem;
                if (pressed && !isStop(pressed) && onTop(screen)) hidBy.insert(names.at(i));
                else hidBy.remove(names.at(i));
            }
        }
        std::cout << "[ swept    ] " << where.toStdString() << ": " << names.mid(from, to - from).join(u' ').toStdString() << std::endl;
        EXPECT_TRUE(problems.isEmpty()) << problems.size() << " of the presses went wrong:\n" << problems.join(u'\n').toStdString();
    }

    ViewController* tool(qint64 featureId)
    {
        return openTool(featureId) ? topMost() : nullptr;
    }

    // What a press on a control (by its Tab stop name) left on show when it changed the screen
    // in place, for the ways after it.
    QHash<QString, QStringList> setBy;
    std::shared_ptr<RecordingPasteboard> pasteboard = std::make_shared<RecordingPasteboard>();
    std::shared_ptr<RecordingMailComposer> mail = std::make_shared<RecordingMailComposer>();
};

} // namespace ornivel::test
