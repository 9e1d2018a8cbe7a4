#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ornivel {
class CollectionView;
class ManualScheduler;
class Slider;
class TableView;
struct IndexPath;
class ViewController;
class Window;
} // namespace ornivel

namespace ornivel::test {

// Drives kit screens as a person would: finds controls by object name, taps and types into them,
// drags sheets, and reads what the window shows. Every action checks that a person could do it
// (the control is shown, enabled and not covered) and returns false otherwise; failureReason()
// then says why.
class KitDriver {
public:
    // The first widget under root with this object name that is on screen, else the first one.
    template <typename T = QWidget>
    static T* find(QWidget* root, const QString& objectName)
    {
        return qobject_cast<T*>(findWidget(root, objectName, T::staticMetaObject));
    }
    static QWidget* findWidget(QWidget* root, const QString& objectName, const QMetaObject& type = QWidget::staticMetaObject);

    // Whether a tap at the widget's centre would reach it (or a widget inside it).
    static bool isTappable(QWidget* widget);
    static bool tap(QWidget* widget);
    static bool tap(QWidget* root, const QString& objectName);
    // Focuses the widget and types the text, key by key.
    static bool typeText(QWidget* widget, const QString& text);
    static bool typeText(QWidget* root, const QString& objectName, const QString& text);
    // Sends a key to the widget that has the focus in the window (the window itself when none).
    static bool pressKey(Window* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The same key held down, and let go, as two halves of pressKey (Space held while arrows move).
    static bool holdKey(Window* window, Qt::Key key);
    static bool releaseKey(Window* window, Qt::Key key);

    // Drags the top sheet's grabber by dy (positive downwards).
    static bool dragGrabber(Window* window, double dy);
    // Taps the action with this title on the top-most alert.
    static bool tapAlertAction(Window* window, const QString& title);
    // Drags the slider's thumb to the position of a value.
    static bool dragSlider(Slider* slider, float value);

    // Gestures as a finger (the left mouse button) makes them, at points of the widget; the events
    // go to the widget's child under the point, as a real click would. With a clock, the drag's
    // steps take the given time on it (so that recognizers measure a velocity).
    static bool tapAt(QWidget* widget, const QPointF& at);
    static bool doubleTapAt(QWidget* widget, const QPointF& at);
    static bool longPress(QWidget* widget, const QPointF& at, double seconds, ManualScheduler& clock);
    static bool drag(QWidget* widget, const QPointF& from, const QPointF& to, int steps = 8, ManualScheduler* clock = nullptr,
                     double seconds = 0.2);
    // One wheel event (120 per notch); a phase of Qt::ScrollEnd ends a touchpad gesture.
    static bool wheel(QWidget* widget, const QPointF& at, const QPoint& angleDelta, Qt::KeyboardModifiers modifiers = {},
                      Qt::ScrollPhase phase = Qt::NoScrollPhase);
    // Ctrl + wheel by so many notches (positive zooms in), then the end of the gesture.
    static bool pinchWithWheel(QWidget* widget, const QPointF& at, double notches);
    // Fingers on a touch screen moving from one set of points to another (same count), in steps.
    static bool touchGesture(QWidget* widget, const QList<QPointF>& from, const QList<QPointF>& to, int steps = 8);
    // A right-click as the desktop makes one: the press, the context-menu event, the release, to
    // the child under the point (the widget's middle when none is given).
    static bool rightClick(QWidget* widget);
    static bool rightClickAt(QWidget* widget, const QPointF& at);
    // The texts of the open context menu's items (empty when none is open).
    static QStringList menuItems();
    // Clicks the item with this text in the open context menu.
    static bool chooseMenuItem(const QString& text);
    // Taps the middle of an item's cell (scrolling it into view first).
    static bool tapItem(CollectionView* collection, const IndexPath& path);
    // Drags a table row sideways by dx (negative: towards the leading edge, opening its actions).
    static bool swipeRow(TableView* table, const IndexPath& path, double dx);

    // The controllers on screen: the root, then through navigation and tab-bar controllers to the
    // screen they show, then each presented controller the same way.
    static QList<ViewController*> visibleControllers(Window* window);
    // Their class names, for assertions that read like the screen flow.
    static QStringList controllerStack(Window* window);
    // The presented controllers, bottom to top.
    static QList<ViewController*> presentationChain(Window* window);
    // The top-most controller on screen.
    static ViewController* topMost(Window* window);

    static QImage screenshot(Window* window);
    // This program's screenshot folder: <root>/<program name>, the root being ORNIVEL_SCREENSHOT_DIR,
    // else "screenshots" in the build folder above the program (else in the working folder), so
    // every test program keeps its pictures in one tree however it is started.
    static QString screenshotFolder();
    // Keeps a picture in screenshotFolder() as <name>.png, so that a person can look at it.
    // Returns the file written, empty when it could not be written.
    static QString saveScreenshot(const QImage& image, const QString& name);

    // A control by its object name, else its class; a cell by its class and item ("Cell#2", in a
    // later section "Cell#1.2"), as cells are reused for other items.
    static QString nameOf(const QWidget* widget);

    static QString failureReason();

private:
    static bool fail(const QString& reason);
};

} // namespace ornivel::test
