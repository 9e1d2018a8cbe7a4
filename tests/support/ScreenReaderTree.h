#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QStringList>

namespace ornivel::test {

// One object as a screen reader reads it over AT-SPI.
struct AccessibleObject {
    QString path;    // its object path on the accessibility bus
    int parent = -1; // index in the tree, -1 for the application
    int depth = 0;
    QString role; // AT-SPI's role name: "push button", "dialog", "filler", ...
    QString name;
    QString description;
    QStringList states; // "focused", "selected", "checked", "sensitive", ...
    QStringList actions;
    QStringList relations; // each as its kind and the path it points at: "label-for /org/a11y/..."
    QRect extents; // where it is drawn, on the desktop; empty where the reader cannot tell
    QPointer<QWidget> widget; // the widget it is read for, when it is one under the root read

    bool has(const QString& state) const { return states.contains(state); }
    QString describe() const;
};

// What a screen reader reads of this process now: the objects on show, depth first, read by a
// reader process of its own over the accessibility bus (AccessibleDesktop) while this process
// keeps answering.
class ScreenReaderTree {
public:
    // An empty tree with error() when the reader cannot read it. The objects read for widgets
    // under root are told by their class and object name too.
    static ScreenReaderTree read(QWidget* root = nullptr);
    // What it reads of another process, by its id (a program the test started).
    static ScreenReaderTree readProcess(qint64 pid);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const QList<AccessibleObject>& objects() const { return m_objects; }

    // The object path a reader knows the widget by (in this process).
    static QString pathOf(QWidget* widget);
    // The index of the object read for this widget, -1 when the reader did not read it.
    int indexOf(QWidget* widget) const;
    const AccessibleObject* find(QWidget* widget) const;
    // Whether the object at index lies inside the one at ancestor (or is it).
    bool isInside(int index, int ancestor) const;
    // The object that has the focus, -1 when none reads as focused.
    int focused() const;
    // The subtree at index (the whole tree for -1) as text, one object a line, indented.
    QString dump(int index = -1) const;

private:
    static ScreenReaderTree read(qint64 pid, QWidget* root);

    QList<AccessibleObject> m_objects;
    QHash<QString, int> m_index; // by object path
    QString m_error;
};

} // namespace ornivel::test
