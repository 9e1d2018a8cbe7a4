/*
 * Tells whether a cell is merely a frame for a control inside it, and builds a readable name from
 * the texts a control shows. Both answers rest on one test for nested controls: the text walk
 * stops at them, and the hollow test looks for them. The hollow test also calls the text walk,
 * since a cell with words of its own is more than a frame. An explicit mark, stored as a child
 * object of the cell, is consulted before any measuring.
 */
#include "platform/kit/focus/ControlContent.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/PlainText.h"
#include "platform/kit/focus/KeyboardFocus.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ornivel {

namespace {

// Which control a cell only frames, kept for as long as the control lives.
class FramedControl : public QObject {
public:
    explicit FramedControl(QObject* cell) : QObject(cell) { setObjectName(QString::fromLatin1(kName)); }
    static FramedControl* of(const QWidget* cell)
    {
        // Found by object name among direct children only, so the mark of a cell nested deeper is
        // not taken for this one's.
        return dynamic_cast<FramedControl*>(cell->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }
    static constexpr char kName[] = "_ornivel_framed_control";
    QPointer<QWidget> control;
};

// A view inside a control that is a control of its own, and so speaks for itself.
bool isNestedControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || (widget->focusPolicy() & Qt::TabFocus) || KeyboardFocus::isTapTarget(widget);
}

QString shownText(const QWidget* widget)
{
    // An accessible name wins over the label's text. A label holding only whitespace simplifies to
    // empty, so the walk goes on into its children.
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label) return {};
    return plainTextOf(label).simplified();
}

struct Piece {
    QPoint at;
    QString text;
};

void collectTexts(const QWidget* control, const QWidget* within, QList<Piece>& pieces)
{
    for (QObject* object : within->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisibleTo(control) || isNestedControl(child)) continue;
        const QString text = shownText(child);
        // A view that yields text speaks for its whole subtree; descending further could read the
        // same words twice.
        if (!text.isEmpty()) pieces << Piece{child->mapTo(control, QPoint(0, 0)), text};
        else collectTexts(control, child, pieces);
    }
}

} // namespace

bool ControlContent::isHollow(const QWidget* cell)
{
    if (!cell) return false;
    // The pointer clears itself when the control is destroyed, and the cell is then judged by the
    // general test below.
    if (const FramedControl* framed = FramedControl::of(cell);
        framed && framed->control && cell->isAncestorOf(framed->control) && framed->control->isVisibleTo(cell))
        return true;
    const QList<QWidget*> inside = cell->findChildren<QWidget*>();
    const qint64 area = qint64(cell->width()) * cell->height();
    bool holdsControl = false;
    for (const QWidget* w : inside) {
        if (w->isWindow() || !w->isVisibleTo(cell) || !isNestedControl(w)) continue;
        holdsControl = true;
        // A control that covers the cell (a picture that opens full screen) is the cell's stop:
        // a second ring round the same place would say nothing more.
        if (area > 0 && qint64(w->width()) * w->height() * 10 >= area * 8) return true;
    }
    return holdsControl && cell->accessibleName().isEmpty() && contentName(cell).isEmpty();
}

void ControlContent::setFramedControl(QWidget* cell, QWidget* control)
{
    if (!cell) return;
    FramedControl* framed = FramedControl::of(cell);
    if (!framed) framed = new FramedControl(cell);
    // Replaces an earlier mark; a null control cancels it.
    framed->control = control;
}

QList<QWidget*> ControlContent::besideControls(const QWidget* choice)
{
    QList<QWidget*> controls;
    if (!choice) return controls;
    const Accessibility::Role role = Accessibility::role(choice);
    if (role != Accessibility::Role::RadioButton && role != Accessibility::Role::CheckBox) return controls;
    for (QObject* object : choice->children())
        if (auto* child = qobject_cast<QWidget*>(object); child && !child->isWindow() && isNestedControl(child)) controls << child;
    return controls;
}

QString ControlContent::contentName(const QWidget* control)
{
    if (!control) return {};
    QList<Piece> pieces;
    collectTexts(control, control, pieces);
    // Reading order: down the control, then along a line.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        // Top edges are compared exactly: a text at (50, 10) comes before one at (0, 12).
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList texts;
    // Repeats keep their first place: Size, Large, Size gives "Size, Large".
    for (const Piece& piece : pieces)
        if (!texts.contains(piece.text)) texts << piece.text;
    return texts.join(QStringLiteral(", "));
}

} // namespace ornivel
