#pragma once

#include "tests/app/roads/RoadFixture.h"
#include "tests/support/ScreenReaderChecks.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace ornivel {
class CollectionView;
struct IndexPath;
} // namespace ornivel

namespace ornivel::test {

// The whole app as the road tests walk it, read at each step as a screen reader reads it: over
// AT-SPI, from a reader process of its own, on the test's own desktop (ScreenReaderMain).
class ScreenReaderRoad : public RoadFixture {
protected:
    // Reads what is on show now and fails the test, under this name, for every control without a
    // name, with a role that says nothing or one that tells no checked state of a control that
    // toggles (in the top dialog when one is shown, else in the window), every group of choices
    // without a name or with more than one checked, controls of different rows of a list that
    // read alike, every item of a strip whose drawn selection it does not read, every overlay that does not read as a dialog, a focus outside the top dialog,
    // items of a list read out of their drawn order, pictures told of by nothing, presses the
    // keyboard never reaches, dialogs named as the window, texts loose in a screen, every
    // control whose enabled, checked or selected state is not what it draws, and every expected
    // state of a model that does not read so. The expected states are asked for once what is on
    // show has settled, as cells are laid out anew. Returns the tree it read.
    using Expectations = std::function<QList<ExpectedState>()>;
    ScreenReaderTree readScreen(const QString& where, const Expectations& expected = {});

    // The overlays on show, bottom to top: presentations other than full-screen ones, the consent
    // panel, the tips and the walkthrough.
    QList<QWidget*> overlaysOnShow();

    // The cells on show of a grid of choices, each expected to read selected when chosen says so
    // and unselected otherwise; what names the grid in failures.
    QList<ExpectedState> choices(CollectionView* grid, const std::function<bool(const IndexPath&)>& chosen, const QString& what);

private:
    // The tree as read, kept as reader_<where>.txt beside the screenshots when they are kept.
    static void keep(const QString& where, const ScreenReaderTree& tree);
    // Each control read whose lock is not what it reads: one that takes no press (locked, or
    // covered by another screen or an overlay) reads disabled, one that takes them enabled.
    QStringList lockedStates(const ScreenReaderTree& tree);
    // Each item of a strip that draws its selection (an outline over the chosen picture) reads
    // selected while drawn so and only then.
    QStringList drawnSelections(const ScreenReaderTree& tree);
};

} // namespace ornivel::test
