/*
 * Turns requests such as a tap, a drag or a key press into synthetic Qt events and sends them to a
 * widget. An action first checks its target, either fully through isTappable() or for visibility
 * alone, then sends press, moves and release in that order. Gestures at a point go to the child
 * under it, which targetAt() finds once for the whole gesture. A refusal passes through fail(),
 * which keeps its reason in one string shared by the whole process. The remaining methods walk a
 * window's controllers or save pictures of it.
 */
#include "tests/support/KitDriver.h"

#include "platform/dispatch/ManualScheduler.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/SheetGrabber.h"
#include "platform/kit/controllers/SheetView.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ornivel::test {

namespace {
// Built on first use and returned by reference, so fail() can assign to the same string that
// failureReason() reads.
QString& lastFailure()
{
    static QString reason;
    return reason;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The screen position is worked out from where the target is at this moment, so a target that
    // moves between two events shifts the path. sendMouseAt() starts from the screen point
    // instead.
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// At a fixed place on the screen, wherever the target has moved to meanwhile (a scrolled cell).
void sendMouseAt(QWidget* target, QEvent::Type type, const QPointF& global, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // If the target has scrolled up by 30 since the last event, the same screen point comes out 30
    // lower in its coordinates.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The widget a press at this point of the widget would reach, and the point in its coordinates.
QWidget* targetAt(QWidget* widget, const QPointF& at, QPointF* local)
{
    // childAt() takes whole pixels and gives null where no visible child lies; the widget itself
    // is then the target. The point handed back keeps its fractions.
    QWidget* target = widget->childAt(at.toPoint());
    if (!target) target = widget;
    *local = target->mapFrom(widget, at);
    return target;
}

// Adds a container before the screen it shows, so the innermost controller comes last. A tab bar
// whose selected tab is a navigation controller gives the tab bar, the navigation controller, then
// its top screen. A null controller, as in an empty container, ends the walk.
void collect(ViewController* controller, QList<ViewController*>& out)
{
    if (!controller) return;
    out << controller;
    if (auto* nav = qobject_cast<NavigationController*>(controller)) collect(nav->topViewController(), out);
    else if (auto* tabs = qobject_cast<TabBarController*>(controller)) collect(tabs->selectedViewController(), out);
}
} // namespace

// Returns false so that a caller can record the reason and refuse in one statement.
bool KitDriver::fail(const QString& reason)
{
    lastFailure() = reason;
    return false;
}

QString KitDriver::nameOf(const QWidget* widget)
{
    if (!widget) return QStringLiteral("(nothing)");
    if (auto* cell = qobject_cast<const CollectionViewCell*>(widget)) {
        // The collection is looked for among all ancestors, since a cell need not be its direct
        // child. A cell outside any collection falls through to the plain naming at the end.
        for (QWidget* p = cell->parentWidget(); p; p = p->parentWidget())
            if (auto* collection = qobject_cast<CollectionView*>(p)) {
                const auto path = collection->indexPathForCell(cell);
                // Keeps what follows the last "::", so "ornivel::PhotoCell" becomes "PhotoCell".
                const QString kind = QString::fromLatin1(widget->metaObject()->className()).section(QStringLiteral("::"), -1);
                if (path && path->section != 0) return QStringLiteral("%1#%2.%3").arg(kind).arg(path->section).arg(path->item);
                // Reached for section 0, and for a cell the collection has no path for, which is
                // shown as item -1.
                return QStringLiteral("%1#%2").arg(kind).arg(path ? path->item : -1);
            }
    }
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

// A later success does not clear the reason, so it is meaningful only right after an action has
// returned false.
QString KitDriver::failureReason()
{
    return lastFailure();
}

QWidget* KitDriver::findWidget(QWidget* root, const QString& objectName, const QMetaObject& type)
{
    if (!root) return nullptr;
    QWidget* fallback = nullptr;
    // findChildren() searches the descendants only, so root is added by hand below, in front, and
    // wins over a visible child of the same name.
    QList<QWidget*> candidates = root->findChildren<QWidget*>(objectName);
    if (root->objectName() == objectName) candidates.prepend(root);
    for (QWidget* w : candidates) {
        if (!type.cast(w)) continue;
        if (w->isVisible()) return w;
        // A hidden match is still returned when there is no visible one, so the caller's refusal
        // can say that the control is not on screen instead of that it does not exist.
        if (!fallback) fallback = w;
    }
    return fallback;
}

// The checks run from the plainest reason to the least obvious, and the first that fails is the
// one reported. The last asks the window which widget lies at the centre, so a control scrolled
// out of view or under an overlay in the same window is refused.
bool KitDriver::isTappable(QWidget* widget)
{
    if (!widget) return fail(QStringLiteral("no such control"));
    if (!widget->isVisible()) return fail(QStringLiteral("%1 is not on screen").arg(widget->objectName()));
    if (!widget->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(widget->objectName()));
    QWidget* top = widget->window();
    const QPoint centre = widget->mapTo(top, widget->rect().center());
    QWidget* hit = top->childAt(centre);
    // childAt() never returns the widget it is called on, so a bare window with no child at its
    // centre counts as hit itself.
    if (!hit && top == widget) hit = top;
    // A hit on a descendant, such as a label inside a button, is accepted. With no hit at all
    // isAncestorOf() is false, and the reason names "nothing".
    if (hit != widget && !widget->isAncestorOf(hit)) {
        return fail(QStringLiteral("%1 is covered by %2 (%3)")
                        .arg(widget->objectName(), hit ? hit->objectName() : QStringLiteral("nothing"),
                             hit ? QString::fromLatin1(hit->metaObject()->className()) : QString()));
    }
    return true;
}

bool KitDriver::tap(QWidget* widget)
{
    if (!isTappable(widget)) return false;
    // Clicks the very point that isTappable() tested. The click goes to the widget itself even
    // when a child lies there, unlike tapAt().
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return true;
}

bool KitDriver::tap(QWidget* root, const QString& objectName)
{
    // Among several controls of one name the visible one is taken, so a hidden page with the same
    // control does not get in the way.
    QWidget* widget = findWidget(root, objectName);
    if (!widget) return fail(QStringLiteral("no control named %1").arg(objectName));
    return tap(widget);
}

bool KitDriver::typeText(QWidget* widget, const QString& text)
{
    if (!isTappable(widget)) return false;
    // The focus reason matters: a QLineEdit selects its whole text when it is focused by Tab, and
    // typing would then replace it. With the mouse reason the text goes in at the cursor.
    widget->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(widget, text);
    return true;
}

bool KitDriver::typeText(QWidget* root, const QString& objectName, const QString& text)
{
    QWidget* widget = findWidget(root, objectName);
    if (!widget) return fail(QStringLiteral("no control named %1").arg(objectName));
    return typeText(widget, text);
}

namespace {
QWidget* keyTarget(Window* window)
{
    // The focus widget belongs to the whole application, so one in another window is passed over
    // and the key goes to this window.
    QWidget* target = QApplication::focusWidget();
    return target && target->window() == window ? target : window;
}
} // namespace

bool KitDriver::pressKey(Window* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!window || !window->isVisible()) return fail(QStringLiteral("the window is not shown"));
    QTest::keyClick(keyTarget(window), key, modifiers);
    return true;
}

bool KitDriver::holdKey(Window* window, Qt::Key key)
{
    if (!window || !window->isVisible()) return fail(QStringLiteral("the window is not shown"));
    // The key stays down until releaseKey() is called. Each half looks up the focus anew, so the
    // release goes to another widget if the focus has moved in between.
    QTest::keyPress(keyTarget(window), key);
    return true;
}

bool KitDriver::releaseKey(Window* window, Qt::Key key)
{
    if (!window || !window->isVisible()) return fail(QStringLiteral("the window is not shown"));
    QTest::keyRelease(keyTarget(window), key);
    return true;
}

bool KitDriver::dragGrabber(Window* window, double dy)
{
    if (!window) return fail(QStringLiteral("no window"));
    // The presented controllers run from bottom to top, so the last is the sheet a person could
    // reach.
    const auto presented = window->presentedViewControllers();
    if (presented.isEmpty()) return fail(QStringLiteral("nothing is presented"));
    PresentationLayer* layer = window->presentationStack().layerOf(presented.last());
    if (!layer || !layer->sheetView()) return fail(QStringLiteral("the top presentation is not a sheet"));
    SheetGrabber* grabber = layer->sheetView()->grabber();
    if (!isTappable(grabber)) return false;
    const QPointF start = QRectF(grabber->rect()).center();
    sendMouse(grabber, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // With dy = 200 the moves are at 25, 50 and so on up to 200 below the start, and the release
    // repeats the last point, so nothing jumps when the button is let go.
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        sendMouse(grabber, QEvent::MouseMove, start + QPointF(0, dy * i / steps), Qt::NoButton, Qt::LeftButton);
    sendMouse(grabber, QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::tapAlertAction(Window* window, const QString& title)
{
    // The cast also gives null for a null controller, so a window with nothing in it is refused
    // here too.
    auto* alert = qobject_cast<AlertController*>(topMost(window));
    if (!alert) return fail(QStringLiteral("no alert is on top"));
    Button* button = alert->actionButton(title);
    if (!button) return fail(QStringLiteral("the alert has no action %1").arg(title));
    // Goes through tap(), so a disabled or covered action button is still refused.
    return tap(button);
}

bool KitDriver::dragSlider(Slider* slider, float value)
{
    if (!isTappable(slider)) return false;
    const QPointF from = slider->thumbRect().center();
    // Turns the value into an x on the track by the slider's own conversion and keeps the thumb's
    // y, so the drag is purely horizontal.
    const QPointF to(Slider::positionOf(value, slider->trackRect(), slider->minimumValue(), slider->maximumValue()), from.y());
    sendMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A stop halfway gives the slider a move before the final one: from x = 40 to x = 100 it is at
    // 70.
    sendMouse(slider, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(slider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::tapAt(QWidget* widget, const QPointF& at)
{
    // Only visibility is checked here, not whether the widget is enabled or covered, because the
    // point may be anywhere in it.
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    QPointF local;
    QWidget* target = targetAt(widget, at, &local);
    sendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::doubleTapAt(QWidget* widget, const QPointF& at)
{
    if (!tapAt(widget, at)) return false;
    // As a widget gets a double-click: its second press comes as the double-click alone.
    QPointF local;
    // The child is looked up again, since the first tap may have changed what lies under the
    // point.
    QWidget* target = targetAt(widget, at, &local);
    sendMouse(target, QEvent::MouseButtonDblClick, local, Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::longPress(QWidget* widget, const QPointF& at, double seconds, ManualScheduler& clock)
{
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    QPointF local;
    QWidget* target = targetAt(widget, at, &local);
    sendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    // No real time passes: moving the manual clock runs whatever falls due while the button is
    // down, such as a hold timer. The time given must reach the recognizer's own limit, or the
    // gesture ends as a tap.
    clock.advance(seconds);
    sendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::rightClick(QWidget* widget)
{
    if (!isTappable(widget)) return false;
    // The full check is made for the centre only; rightClickAt() by itself asks just for
    // visibility.
    return rightClickAt(widget, QRectF(widget->rect()).center());
}

bool KitDriver::rightClickAt(QWidget* widget, const QPointF& at)
{
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    QPointF local;
    QWidget* target = targetAt(widget, at, &local);
    // A handler of the press or of the menu event may delete the target. The pointer then turns
    // null, and the remaining events are skipped instead of being sent to a dead widget.
    QPointer<QWidget> alive(target);
    sendMouse(target, QEvent::MouseButtonPress, local, Qt::RightButton, Qt::RightButton);
    // On Linux the menu is asked for on the press.
    if (alive) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, local.toPoint(), target->mapToGlobal(local).toPoint(), Qt::NoModifier);
        QCoreApplication::sendEvent(target, &menu);
    }
    if (alive) sendMouse(target, QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::NoButton);
    return true;
}

QStringList KitDriver::menuItems()
{
    QStringList texts;
    // A popup that is not a QMenu, such as a combo box list, counts as no menu. Texts are given as
    // they were set, with any "&" of a mnemonic, and chooseMenuItem() compares the same form.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
    return texts;
}

bool KitDriver::chooseMenuItem(const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return fail(QStringLiteral("no menu is open"));
    for (QAction* action : menu->actions()) {
        if (action->text() != text) continue;
        // The first item with the text decides: if it is disabled, a later one with the same text
        // is not tried.
        if (!action->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(text));
        // A click in the item's rectangle passes through the menu's own mouse handling, which
        // closes it as for a person; triggering the action directly would leave it open.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        return true;
    }
    return fail(QStringLiteral("the menu has no item %1").arg(text));
}

bool KitDriver::drag(QWidget* widget, const QPointF& from, const QPointF& to, int steps, ManualScheduler* clock, double seconds)
{
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    // At least one step, which also keeps the divisions below from dividing by zero.
    steps = std::max(1, steps);
    QPointF local;
    QWidget* target = targetAt(widget, from, &local);
    // Taken once, before the press, so the path stays fixed on the screen even when the drag
    // scrolls or moves the widget.
    const QPointF origin = widget->mapToGlobal(QPointF(0, 0));
    sendMouseAt(target, QEvent::MouseButtonPress, origin + from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // Time moves before each move, so every move has its own moment: 0.2 seconds in 8 steps is
        // 0.025 each. None passes between the last move and the release, so the finger does not
        // seem to rest before it lifts.
        if (clock) clock->advance(seconds / steps);
        sendMouseAt(target, QEvent::MouseMove, origin + from + (to - from) * double(i) / steps, Qt::NoButton, Qt::LeftButton);
    }
    sendMouseAt(target, QEvent::MouseButtonRelease, origin + to, Qt::LeftButton, Qt::NoButton);
    return true;
}

bool KitDriver::wheel(QWidget* widget, const QPointF& at, const QPoint& angleDelta, Qt::KeyboardModifiers modifiers,
                      Qt::ScrollPhase phase)
{
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    QPointF local;
    QWidget* target = targetAt(widget, at, &local);
    // The pixel delta is left empty, so a receiver has only the angle delta to go by.
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), angleDelta, Qt::NoButton, modifiers, phase, false);
    QCoreApplication::sendEvent(target, &event);
    return true;
}

bool KitDriver::pinchWithWheel(QWidget* widget, const QPointF& at, double notches)
{
    // Rounded, not cut off: 1.5 notches give 180, and 0.29 gives 35 where a plain cast would give
    // 34.
    if (!wheel(widget, at, QPoint(0, int(std::lround(notches * 120))), Qt::ControlModifier, Qt::ScrollUpdate)) return false;
    // Carries no movement and only marks the end, so a receiver can finish the zoom.
    return wheel(widget, at, QPoint(0, 0), Qt::ControlModifier, Qt::ScrollEnd);
}

bool KitDriver::touchGesture(QWidget* widget, const QList<QPointF>& from, const QList<QPointF>& to, int steps)
{
    if (!widget || !widget->isVisible()) return fail(QStringLiteral("the widget is not on screen"));
    if (from.size() != to.size() || from.isEmpty()) return fail(QStringLiteral("the fingers do not match"));
    // Created once and shared by every later gesture in the process.
    static QPointingDevice* device = QTest::createTouchDevice();
    steps = std::max(1, steps);
    auto press = QTest::touchEvent(widget, device);
    for (int f = 0; f < from.size(); ++f) press.press(f, from[f].toPoint(), widget);
    // All fingers go out in one event, each known by its index. The explicit commit is needed: the
    // sequence lives until the method returns and would otherwise be sent after the moves.
    press.commit();
    for (int i = 1; i <= steps; ++i) {
        auto move = QTest::touchEvent(widget, device);
        for (int f = 0; f < from.size(); ++f) move.move(f, (from[f] + (to[f] - from[f]) * double(i) / steps).toPoint(), widget);
        move.commit();
    }
    auto release = QTest::touchEvent(widget, device);
    for (int f = 0; f < from.size(); ++f) release.release(f, to[f].toPoint(), widget);
    release.commit();
    return true;
}

bool KitDriver::tapItem(CollectionView* collection, const IndexPath& path)
{
    if (!collection) return fail(QStringLiteral("no collection"));
    // Scrolling without animation puts the item in its final place at once, so the cell fetched
    // next is where the tap will land.
    collection->scrollToItem(path, CollectionView::ScrollPosition::None, false);
    CollectionViewCell* cell = collection->cellForItem(path);
    if (!cell) return fail(QStringLiteral("item %1 of section %2 has no cell").arg(path.item).arg(path.section));
    // The cell's geometry is used as viewport coordinates, and tapAt() then finds the child under
    // that point.
    return tapAt(collection->viewport(), cell->geometry().center());
}

bool KitDriver::swipeRow(TableView* table, const IndexPath& path, double dx)
{
    if (!table) return fail(QStringLiteral("no table"));
    CollectionViewCell* cell = table->cellForItem(path);
    if (!cell) return fail(QStringLiteral("row %1 has no cell").arg(path.item));
    // Starts three quarters of the way across, which leaves room for a drag to the left: in a cell
    // 400 wide at x = 0 it starts at 299, and dx = -150 ends at 149. The row is not scrolled to,
    // so it must already have a cell.
    const QPointF start = QPointF(cell->geometry().center()) + QPointF(cell->width() / 4.0, 0);
    return drag(table->viewport(), start, start + QPointF(dx, 0), 8);
}

// The order is a rule that topMost() relies on: the root's branch comes first, then each
// presentation's from bottom to top, so the last entry is the screen in front.
QList<ViewController*> KitDriver::visibleControllers(Window* window)
{
    QList<ViewController*> out;
    if (!window) return out;
    collect(window->rootViewController(), out);
    for (ViewController* presented : window->presentedViewControllers()) collect(presented, out);
    return out;
}

QStringList KitDriver::controllerStack(Window* window)
{
    QStringList names;
    // Class names keep their namespace here, unlike the cell names of nameOf().
    for (ViewController* c : visibleControllers(window)) names << QString::fromLatin1(c->metaObject()->className());
    return names;
}

QList<ViewController*> KitDriver::presentationChain(Window* window)
{
    return window ? window->presentedViewControllers() : QList<ViewController*>{};
}

ViewController* KitDriver::topMost(Window* window)
{
    const auto visible = visibleControllers(window);
    // For a presented navigation controller this is the screen it shows, not the container.
    return visible.isEmpty() ? nullptr : visible.last();
}

QImage KitDriver::screenshot(Window* window)
{
    // A null window gives a null image, which saveScreenshot() answers with an empty path.
    return window ? window->grab().toImage() : QImage();
}

QString KitDriver::screenshotFolder()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QString root = qEnvironmentVariable("ORNIVEL_SCREENSHOT_DIR");
    if (root.isEmpty()) {
        // Test programs sit below the build folder, the one that holds CMakeCache.txt.
        for (QDir dir = program.absoluteDir();; ) {
            // The search starts in the program's own folder and climbs: for /work/build/tests/kit
            // it tries /work/build/tests, then /work/build, and with the cache file there the
            // result is /work/build/screenshots/kit.
            if (dir.exists(QStringLiteral("CMakeCache.txt"))) {
                root = dir.filePath(QStringLiteral("screenshots"));
                break;
            }
            // cdUp() fails at the top of the file system, which ends the loop with root still
            // empty.
            if (!dir.cdUp()) break;
        }
    }
    if (root.isEmpty()) root = QDir::current().filePath(QStringLiteral("screenshots"));
    return QDir(root).filePath(program.completeBaseName());
}

QString KitDriver::saveScreenshot(const QImage& image, const QString& name)
{
    const QString folder = screenshotFolder();
    // mkpath() also succeeds when the folder is already there. A picture of the same name is
    // overwritten.
    if (image.isNull() || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return image.save(path, "PNG") ? path : QString();
}

} // namespace ornivel::test
