/*
 * Reads the app's window through the accessibility tree and compares what is read with what the
 * widgets draw and accept. A reading first lets the screen settle, then asks for the expected
 * states, takes the tree, and finds the topmost overlay, which narrows most of the checks to
 * itself. The general checks come from ScreenReaderChecks, while those for locks and drawn
 * selections walk the live widgets here and look each one up in the tree. Problems are gathered as
 * text and reported in one failure, so a single run shows all that is wrong with a screen.
 */
#include "tests/app/screen_reader/ScreenReaderRoad.h"

#include "features/blocks/results/ResultTickMarkView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentFormView.h"
#include "ui/tips/HighlightInteractualOverlay.h"
#include "ui/tips/TipOverlayView.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

namespace ornivel::test {

namespace {

// A presentation layer is judged by its mode alone: a full-screen one counts as an ordinary
// screen, and any other mode as an overlay.
bool isOverlay(QWidget* widget)
{
    if (auto* layer = qobject_cast<PresentationLayer*>(widget)) return layer->mode() != PresentationLayer::Mode::FullScreen;
    return qobject_cast<ConsentFormView*>(widget) || qobject_cast<TipOverlayView*>(widget);
}

// The widgets from the window down to this one.
QList<QWidget*> lineage(QWidget* widget)
{
    QList<QWidget*> line;
    // Stops at the first window reached, even if that window has a parent of its own. The window
    // comes first in the list and the widget itself last.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) line.prepend(w);
    return line;
}

// Whether a is painted over b: inside it, or after it among the children where their lines part.
bool paintsOver(QWidget* a, QWidget* b)
{
    if (a == b) return false;
    const QList<QWidget*> la = lineage(a);
    const QList<QWidget*> lb = lineage(b);
    // Counts the ancestors that both lines share. For window > A > x and window > B it stops at 1,
    // so A and B are compared among the window's children.
    qsizetype i = 0;
    while (i < la.size() && i < lb.size() && la.at(i) == lb.at(i)) ++i;
    if (i == lb.size()) return true;  // a inside b
    // Either a holds b and so lies beneath it, or the two share no window and neither covers the
    // other.
    if (i == la.size() || i == 0) return false;
    const QObjectList& siblings = la.at(i - 1)->children();
    // Qt paints children in list order, so the later sibling lies on top.
    return siblings.indexOf(la.at(i)) > siblings.indexOf(lb.at(i));
}

} // namespace

// Does nothing unless the folder is set and can be made. Each run of other characters becomes one
// underscore, so "feedback sheet, thumbs down" is kept as reader_feedback_sheet_thumbs_down.txt,
// and a later reading under the same name replaces it.
void ScreenReaderRoad::keep(const QString& where, const ScreenReaderTree& tree)
{
    // Beside the screenshots, for a person to read what the reader read.
    const QString folder = qEnvironmentVariable("ORNIVEL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    QString name = where;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    QSaveFile file(QDir(folder).filePath(QStringLiteral("reader_%1.txt").arg(name)));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(tree.dump().toUtf8());
        // QSaveFile writes to a temporary file, and only the commit puts it in place under its
        // name.
        file.commit();
    }
}

QList<QWidget*> ScreenReaderRoad::overlaysOnShow()
{
    QList<QWidget*> overlays;
    for (QWidget* widget : window().findChildren<QWidget*>())
        if (widget->isVisible() && isOverlay(widget)) overlays << widget;
    // Bottom first: a goes before b when b is painted over it, so last() is the topmost overlay.
    // Overlays of which neither covers the other count as equal and keep the order they were found
    // in.
    std::stable_sort(overlays.begin(), overlays.end(), [](QWidget* a, QWidget* b) { return paintsOver(b, a); });
    return overlays;
}

QStringList ScreenReaderRoad::lockedStates(const ScreenReaderTree& tree)
{
    QStringList problems;
    for (QWidget* widget : window().findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const AccessibleObject* object = tree.find(widget);
        // Widgets that the tree does not hold, or holds as something other than a control, have no
        // lock to compare and are passed over.
        if (!object || !ScreenReaderChecks::isControl(*object)) continue;
        // A control that takes no press, locked or covered, is drawn and used as locked.
        const bool takes = UserInteraction::takesPresses(widget);
        // A problem either way round: a button that takes presses but lacks the "sensitive" state
        // is told of as "reads disabled, and it takes presses". For one that takes none, covered
        // is tested before locked to name the cause.
        if (takes != object->has(QStringLiteral("sensitive")))
            problems << QStringLiteral("%1 reads %2, and it %3").arg(object->describe(), takes ? QStringLiteral("disabled") : QStringLiteral("enabled"), takes ? QStringLiteral("takes presses") : UserInteraction::isCovered(widget) ? QStringLiteral("is covered") : QStringLiteral("is locked"));
    }
    return problems;
}

QStringList ScreenReaderRoad::drawnSelections(const ScreenReaderTree& tree)
{
    QStringList problems;
    for (CollectionView* strip : window().findChildren<CollectionView*>()) {
        if (!strip->isVisible()) continue;
        QList<ExpectedState> expected;
        int drawn = 0;
        for (CollectionViewCell* cell : strip->visibleCells()) {
            auto* tick = cell->findChild<ResultTickMarkView*>(QString(), Qt::FindDirectChildrenOnly);
            // The tick is looked for only directly under the cell, so one nested deeper does not
            // count. A cell without one draws no selection, and nothing is expected of it.
            if (!tick || !cell->isVisible()) continue;
            // Asks whether the tick itself is shown within its cell, whatever the state of the
            // widgets above the cell.
            const bool on = tick->isVisibleTo(cell);
            drawn += on ? 1 : 0;
            const std::optional<IndexPath> path = strip->indexPathForCell(cell);
            expected << ExpectedState::selection(cell, QStringLiteral("%1 item %2%3").arg(strip->objectName()).arg(path ? path->item : -1).arg(on ? QStringLiteral(" (drawn selected)") : QString()), on);
        }
        // Two ticks are a problem in themselves, even when both cells read selected as drawn.
        if (drawn > 1) problems << QStringLiteral("%1: %2 items drawn selected").arg(strip->objectName()).arg(drawn);
        problems += ScreenReaderChecks::states(tree, expected);
    }
    return problems;
}

QList<ExpectedState> ScreenReaderRoad::choices(CollectionView* grid, const std::function<bool(const IndexPath&)>& chosen, const QString& what)
{
    QList<ExpectedState> expected;
    if (!grid) return expected;
    // Laid out first, so that the cells gathered are those of the present items and not ones about
    // to be replaced.
    grid->layoutIfNeeded();
    for (CollectionViewCell* cell : grid->visibleCells()) {
        const std::optional<IndexPath> path = grid->indexPathForCell(cell);
        if (!path || !cell->isVisible()) continue;
        const bool on = chosen(*path);
        expected << ExpectedState::selection(cell, QStringLiteral("%1 %2%3").arg(what).arg(path->item).arg(on ? QStringLiteral(" (chosen)") : QString()), on);
    }
    // An empty list would pass every check, so a grid with no visible choice fails here. A null
    // grid returns earlier without a failure, which leaves that check to the caller.
    if (expected.isEmpty()) ADD_FAILURE() << what.toStdString() << ": no choice on show";
    return expected;
}

ScreenReaderTree ScreenReaderRoad::readScreen(const QString& where, const Expectations& expected)
{
    // What a person sees settles before it is read: layout, the focus, queued accessibility events.
    runFor(0.5);
    // Asked for after the wait and before the tree is read, so the widgets named here are those
    // the tree can hold.
    const QList<ExpectedState> wanted = expected ? expected() : QList<ExpectedState>();
    ScreenReaderTree tree = ScreenReaderTree::read(&window());
    // Without a valid tree every check would only repeat this failure, so it is reported once and
    // the caller gets the tree as it is.
    if (!tree.isValid()) {
        ADD_FAILURE() << where.toStdString() << ": " << tree.error().toStdString();
        return tree;
    }
    const QList<QWidget*> overlays = overlaysOnShow();
    // The object from which the scoped checks start: the topmost overlay, or the whole window when
    // there is none.
    const int scope = overlays.isEmpty() ? tree.indexOf(&window()) : tree.indexOf(overlays.last());
    QWidget* letThrough = nullptr;
    if (auto* walkthrough = overlays.isEmpty() ? nullptr : qobject_cast<HighlightInteractualOverlay*>(overlays.last())) {
        QWidget* focus = QApplication::focusWidget();
        // A walkthrough can let presses through to what lies under it. The centre of the focused
        // widget is carried over to the walkthrough's coordinates, and if presses pass there, that
        // widget is handed to the overlay check as a focus allowed outside.
        if (focus && walkthrough->passesThrough(walkthrough->mapFromGlobal(focus->mapToGlobal(QRectF(focus->rect()).center()))))
            letThrough = focus;
    }
    keep(where, tree);
    QStringList problems = ScreenReaderChecks::unnamedOrBare(tree, scope);
    problems += ScreenReaderChecks::checkedWithoutRole(tree, scope);
    problems += ScreenReaderChecks::overlays(tree, overlays, letThrough);
    problems += ScreenReaderChecks::choiceGroups(tree, scope);
    problems += ScreenReaderChecks::sameNamesInAList(tree, scope);
    problems += ScreenReaderChecks::readingOrder(tree, scope);
    problems += ScreenReaderChecks::picturesUntold(tree, scope);
    problems += ScreenReaderChecks::pressedButNotReached(tree, scope);
    problems += ScreenReaderChecks::dialogsNamedAsTheWindow(tree, scope);
    problems += ScreenReaderChecks::looseTexts(tree, scope);
    // These last checks take no scope: controls beneath an overlay must read disabled, which a
    // look at the overlay alone would miss.
    problems += lockedStates(tree);
    problems += drawnSelections(tree);
    problems += ScreenReaderChecks::states(tree, wanted);
    // An expectation rather than an assertion: the function returns a value, which a fatal
    // assertion does not allow, and the road goes on to its next screens.
    EXPECT_TRUE(problems.isEmpty()) << where.toStdString() << " (" << screens().toStdString() << "):\n  "
                                    << problems.join(QStringLiteral("\n  ")).toStdString() << "\n\nas read:\n"
                                    << tree.dump(scope).toStdString();
    return tree;
}

} // namespace ornivel::test
