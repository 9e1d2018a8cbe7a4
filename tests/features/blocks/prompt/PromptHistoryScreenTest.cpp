/*
 * Drives the prompt history sheet through a window, over a database in the test's own folder:
 * listing, deleting, copying, picking, changing height and scrolling a long history. A test stores
 * entries, registers a factory for the sheet, shows a host and presents the sheet from it, in that
 * order. The storage, the prompt manager and the day texts read one fixed time, so Today means the
 * same to each. What the user does goes in through taps, keys and drags, and the outcome is read
 * from the rows, the database, the pasteboard and the recording delegate.
 */
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/PromptHistoryManager.h"
#include "data/storage/StoredPromptData.h"
#include "features/blocks/prompt/history/PromptHistoryCellTableViewCell.h"
#include "features/blocks/prompt/history/PromptHistoryHeadingCrossComponentView.h"
#include "features/blocks/prompt/PromptHistoryPresenter.h"
#include "features/blocks/prompt/history/PromptHistoryScreens.h"
#include "features/blocks/prompt/history/PromptHistoryViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/SheetGrabber.h"
#include "platform/kit/controllers/SheetView.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PromptRecorder.h"
#include "tests/features/blocks/prompt/PromptScreenFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/RecordingPasteboard.h"
#include "ui/controls/WrappedLabelView.h"
#include "ui/style/ViewAlpha.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <optional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Drags the top sheet's grabber by dy at fixed places on the screen, however the grabber moves
// meanwhile.
void dragSheet(Window& window, double dy)
{
    // A sheet must be presented already: last() on an empty list is not allowed.
    PresentationLayer* layer = window.presentationStack().layerOf(window.presentedViewControllers().last());
    SheetGrabber* grabber = layer->sheetView()->grabber();
    const QPointF start = grabber->mapToGlobal(QRectF(grabber->rect()).center());
    // The local position is worked out again for each event from the fixed screen position. The
    // grabber moves with its sheet, so a local point kept from the press would drift away from
    // where the pointer is meant to be.
    const auto send = [grabber](QEvent::Type type, const QPointF& global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, grabber->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(grabber, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Eight even steps, so a dy of 300 moves 37.5 at a time and the last step already stands where
    // the button is released. A move changes no button, hence NoButton, while the left one stays
    // held.
    for (int i = 1; i <= 8; ++i) send(QEvent::MouseMove, start + QPointF(0, dy * i / 8), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
}

// Records what the sheet hands back.
class PickRecorder : public PromptHistoryViewControllerDelegate {
public:
    // Both lists grow together, so senders[i] is the controller that handed over picked[i].
    void didSelectPrompt(const PromptData& prompt, ViewController* from) override
    {
        picked << prompt;
        senders << from;
    }
    QList<PromptData> picked;
    QList<ViewController*> senders;
};

class PromptHistoryScreenTest : public PromptScreenFixture {
protected:
    void SetUp() override
    {
        PromptScreenFixture::SetUp();
        // Built from the bottom up: the factory is given the manager, and the prompt manager is
        // given both.
        manager.emplace(DatabaseConfiguration::make(dir.path(QStringLiteral("history/history.db"))));
        // The lambda reads the member at each call instead of keeping a copy, so whoever asks for
        // the time gets the value the fixture holds then.
        factory.emplace(*manager, [this] { return now; });
        prompts.emplace(*factory, *manager, [this] { return now; });
        // Kept before the recording one takes its place, so that TearDown can put it back for the
        // tests that follow.
        previousPasteboard = Pasteboard::shared();
        Pasteboard::setShared(pasteboard);
    }

    void TearDown() override
    {
        // The registered lambda captures this fixture or a test's locals, so it must not outlive
        // them in the storyboard's registry.
        Storyboard::unregisterFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier);
        // The base goes down while the storage still stands, because the sheets shown were built
        // on it. Resetting the storage first would leave them with references to destroyed
        // objects.
        PromptScreenFixture::TearDown();
        Pasteboard::setShared(previousPasteboard);
        prompts.reset();
        factory.reset();
        manager.reset();
    }

    // The sheet on the test's database, with its days told by the test's clock in English.
    void registerSheet()
    {
        // Each presentation builds a new controller on the same storage, so a sheet opened again
        // reads the history afresh. The optionals are dereferenced when the sheet is built, which
        // needs SetUp to have run and TearDown not yet.
        Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, [this] {
            return std::make_shared<PromptHistoryViewController>(
                *factory, *prompts, PromptHistoryDateText([this] { return now; }, QLocale(QStringLiteral("en_US"))));
        });
    }

    // Returns the entry exactly as stored, with its new id and its time in UTC, so a test can
    // compare it whole later. A missing negative prompt and an empty one are different input:
    // nullopt hides the row's negative line, an empty string shows it.
    PromptData store(const QString& text, const QDateTime& time, std::optional<QString> negative = std::nullopt)
    {
        const PromptData entry{QUuid::createUuid(), time.toUTC(), text, std::move(negative)};
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(manager->add(StoredPromptData(entry)));
        return entry;
    }

    // A history of entries "entry 0" (the oldest) to "entry <count - 1>", a second apart.
    void fillLongHistory(int count)
    {
        // One transaction adds the whole history. Distinct seconds leave no ties, so the order is
        // certain: with 3000 entries the last is stamped 8:49:59 local time.
        const Outcome<> filled = manager->database()->write([&](WriteTransaction& tx) {
            for (int i = 0; i < count; ++i)
                tx.add(StoredPromptData(PromptData{QUuid::createUuid(), local(2024, 3, 1, 8, 0).toUTC().addSecs(i),
                                                   QStringLiteral("entry %1").arg(i), std::nullopt}));
        });
        // A fatal failure only leaves this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(filled.isSuccess());
    }

    // Reads the database and not the sheet, newest first, so a test can tell what was stored from
    // what the list shows.
    QStringList storedTexts()
    {
        QStringList texts;
        for (const PromptData& p : factory->getAllPrompts(QStringLiteral("creationTime"), false)) texts << p.promptText;
        return texts;
    }

    std::shared_ptr<PromptHostController> showHost(bool animations = false)
    {
        // Replaces the fixture's scope before anything is shown in it; a host shown earlier would
        // belong to the old one.
        if (animations) scope.emplace(true);
        auto host = std::make_shared<PromptHostController>();
        scope->show(host);
        EXPECT_TRUE(runUntil([&] { return host->box && host->box->isVisible(); }));
        return host;
    }

    // Null while something other than a history sheet is on top, which is how the waits below
    // notice that the sheet has come.
    PromptHistoryViewController* sheet() { return qobject_cast<PromptHistoryViewController*>(KitDriver::topMost(&scope->window())); }

    // Presents the sheet as the prompt box does and waits until it lists `rows` entries (some, in
    // a history longer than the sheet).
    PromptHistoryViewController* open(ViewController* from, std::optional<int> rows = std::nullopt)
    {
        EXPECT_TRUE(presentPromptHistory(from, &receiver));
        // Each pass moves the clock on by 0.05 if something is waiting on it, so the sheet's
        // arrival can finish. Then it checks that the sheet is visible and lists what was asked
        // for.
        EXPECT_TRUE(runUntil([&] {
            if (scope->clock().pendingCount()) scope->advance(0.05);
            return sheet() && sheet()->view()->isVisible() && (rows ? visibleRows() == *rows : visibleRows() > 0);
        }));
        return sheet();
    }

    // Gives -1 without a sheet or table, so that waiting for 0 rows means an empty list and not a
    // sheet that has yet to appear.
    int visibleRows()
    {
        auto* table = sheet() ? sheet()->historyListTableView() : nullptr;
        return table ? int(table->visibleCells().size()) : -1;
    }

    // Needs an open sheet. The result is null if the table has no cell of this kind for the row,
    // so tests that scroll check it before use. Ask again after a delete, as the same index then
    // stands for another entry.
    PromptHistoryCellTableViewCell* row(int index)
    {
        return qobject_cast<PromptHistoryCellTableViewCell*>(sheet()->historyListTableView()->cellForRow(IndexPath::forRow(index)));
    }

    // A view fading in is already visible to Qt, so the alpha has to be near full as well before
    // it counts as shown.
    bool emptyViewShown()
    {
        QWidget* empty = sheet()->historyListTableView()->customEmptyTableBackgroundView();
        return empty && empty->isVisible() && ViewAlpha::alpha(empty) > 0.99;
    }

    // Wall-clock time in the machine's own zone. The day texts go by local days, so cases written
    // this way hold in whatever zone the tests run.
    static QDateTime local(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

    // Ten in the morning on 7 March 2024: entries of the 7th read Today, of the 6th Yesterday, and
    // of the 5th "March 5, 2024".
    QDateTime now = local(2024, 3, 7, 10, 0).toUTC();
    std::optional<LocalStorageManager> manager;
    std::optional<LocalStorageFactory> factory;
    std::optional<PromptHistoryManager> prompts;
    std::shared_ptr<RecordingPasteboard> pasteboard = std::make_shared<RecordingPasteboard>();
    std::shared_ptr<Pasteboard> previousPasteboard;
    PickRecorder receiver;
};

TEST_F(PromptHistoryScreenTest, ListsNewestFirstWithDaysAndNegativeLinesAndDeletesWithoutAsking)
{
    // Stored oldest first, the reverse of the order expected in the list, so the rows must be
    // sorted by time and not by when they were added.
    store(QStringLiteral("a lighthouse at dusk, oil painting"), local(2024, 3, 5, 18, 0), QStringLiteral("blurry, low contrast"));
    // QString() makes an optional that holds an empty string, not an empty optional. The row
    // therefore still shows its negative line.
    store(QStringLiteral("a red fox in fresh snow"), local(2024, 3, 6, 23, 30), QString());
    store(QStringLiteral("a tiny robot watering a bonsai tree on a sunny windowsill, soft morning light, macro photograph"),
          local(2024, 3, 7, 9, 0));
    registerSheet();
    auto host = showHost();
    PromptHistoryViewController* history = open(host.get(), 3);
    ASSERT_NE(history, nullptr);

    struct Row {
        QString day, prompt;
        bool negativeShown;
        QString negative;
    };
    // The negative label carries a space before its text, so an empty negative prompt gives " "
    // and "blurry, low contrast" gives " blurry, low contrast".
    const QList<Row> expected{
        {"Today", "a tiny robot watering a bonsai tree on a sunny windowsill, soft morning light, macro photograph", false, {}},
        {"Yesterday", "a red fox in fresh snow", true, " "},
        {"March 5, 2024", "a lighthouse at dusk, oil painting", true, " blurry, low contrast"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        PromptHistoryCellTableViewCell* cell = row(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->promptDateLabel()->text(), expected[i].day);
        EXPECT_EQ(cell->promptLabel()->text(), expected[i].prompt);
        EXPECT_EQ(cell->negativePromptContainerView()->isVisible(), expected[i].negativeShown);
        if (expected[i].negativeShown) EXPECT_EQ(cell->negativePromptLabel()->text(), expected[i].negative);
        // The whole wrapped prompt fits its row.
        EXPECT_GE(cell->promptLabel()->height(), cell->promptLabel()->heightForWidth(cell->promptLabel()->width()) - 1);
    }
    EXPECT_FALSE(emptyViewShown());
    screenshot(QStringLiteral("prompt-history-list"), "Prompt history");

    // The middle row goes first, so that removing the wrong neighbour would show. The database is
    // checked as soon as the tap returns, while the table is given time to drop its row.
    ASSERT_TRUE(KitDriver::tap(row(1)->crossButton()));
    EXPECT_EQ(storedTexts(), (QStringList{expected[0].prompt, expected[2].prompt}));
    ASSERT_TRUE(runUntil([&] { return visibleRows() == 2; }));
    EXPECT_EQ(row(1)->promptLabel()->text(), expected[2].prompt);
    EXPECT_TRUE(receiver.picked.isEmpty());

    ASSERT_TRUE(KitDriver::tap(row(0)->crossButton()));
    ASSERT_TRUE(runUntil([&] { return visibleRows() == 1; }));
    ASSERT_TRUE(KitDriver::tap(row(0)->crossButton()));
    // Deleting the last entry leaves the sheet open on its empty view; it does not close by
    // itself.
    ASSERT_TRUE(runUntil([&] { return visibleRows() == 0 && emptyViewShown(); }));
    EXPECT_TRUE(storedTexts().isEmpty());
    EXPECT_EQ(sheet(), history);
    screenshot(QStringLiteral("prompt-history-empty"), "Nothing here yet");
}

TEST_F(PromptHistoryScreenTest, TheDeleteKeyAndTheRowMenuDeleteAsTheCrossDoes)
{
    store(QStringLiteral("oldest"), local(2024, 3, 5, 18, 0));
    store(QStringLiteral("middle"), local(2024, 3, 6, 12, 0));
    store(QStringLiteral("newest"), local(2024, 3, 7, 9, 0));
    registerSheet();
    auto host = showHost();
    PromptHistoryViewController* history = open(host.get(), 3);
    ASSERT_NE(history, nullptr);

    // Delete on the focused row; the focus goes on to the row that took its place.
    row(1)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Delete));
    EXPECT_EQ(storedTexts(), (QStringList{"newest", "oldest"}));
    ASSERT_TRUE(runUntil([&] { return visibleRows() == 2; }));
    // "middle" stood at row 1. With it gone, "oldest" moves up from row 2 to row 1, so the focus
    // keeps its index and lands on the next entry, ready for another Delete.
    EXPECT_EQ(history->historyListTableView()->focusedRow(), IndexPath::forRow(1));
    EXPECT_EQ(row(1)->promptLabel()->text(), "oldest");

    // A right-click on a row offers only "Delete", and it deletes that row.
    ASSERT_TRUE(KitDriver::rightClick(row(0)->promptLabel())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(KitDriver::chooseMenuItem(QStringLiteral("Delete")));
    EXPECT_EQ(storedTexts(), QStringList{"oldest"});
    ASSERT_TRUE(runUntil([&] { return visibleRows() == 1; }));
    EXPECT_TRUE(receiver.picked.isEmpty()) << "a delete is no pick";
    EXPECT_EQ(sheet(), history);
}

// The sheet opens with the keys on its newest entry, which Return picks, never on a Delete.
TEST_F(PromptHistoryScreenTest, OpensWithTheFocusOnTheFirstEntry)
{
    store(QStringLiteral("older"), local(2024, 3, 6, 12, 0));
    store(QStringLiteral("newest"), local(2024, 3, 7, 9, 0));
    registerSheet();
    auto host = showHost();
    Window& window = scope->window();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_NE(open(host.get(), 2), nullptr);
    QWidget* focused = nullptr;
    // Held for a while: what the sheet's coming does later must not move it.
    int held = 0;
    runUntil([&] {
        if (scope->clock().pendingCount()) scope->advance(0.05);
        focused = QApplication::focusWidget();
        // Ten passes in a row must find the focus on the first row; a single pass elsewhere starts
        // the count again. The outcome of the wait is left to the check after it, which can name
        // the widget that had the focus.
        held = focused == row(0) ? held + 1 : 0;
        return held >= 10;
    });
    EXPECT_EQ(focused, row(0)) << (focused ? focused->objectName().toStdString() : "nothing");
}

// The last entry deleted by keys: nothing is left to stop on, and the ring is not round the empty
// list; Escape still closes the sheet at the medium height, where its close button is faded out.
TEST_F(PromptHistoryScreenTest, DeletingTheLastEntryByKeysLeavesNoRingOnTheEmptyList)
{
    store(QStringLiteral("only"), local(2024, 3, 7, 9, 0));
    registerSheet();
    auto host = showHost();
    Window& window = scope->window();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    PromptHistoryViewController* history = open(host.get(), 1);
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    // Tab may stop on the row itself or on a control inside it. Either way Delete has to reach the
    // row.
    ASSERT_TRUE(row(0) == QApplication::focusWidget() || row(0)->isAncestorOf(QApplication::focusWidget()));

    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Delete));
    ASSERT_TRUE(runUntil([&] { return storedTexts().isEmpty() && emptyViewShown(); }));
    // Lets events still queued after the delete run, since one of them could move the focus or the
    // ring.
    QCoreApplication::processEvents();
    QWidget* list = history->historyListTableView();
    EXPECT_NE(QApplication::focusWidget(), list);
    // A visible ring is allowed elsewhere in the window, such as on a control of the sheet; it
    // must not be on the list or on anything inside it.
    EXPECT_FALSE(window.focusRing()->isVisible() && (window.focusRing()->target() == list || list->isAncestorOf(window.focusRing()->target())));
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_FALSE(window.focusRing()->isVisible() && window.focusRing()->target() == list) << "Tab finds nothing to ring";

    // The medium height is the case that matters here, as the close button is not shown there and
    // Escape has to do without it.
    ASSERT_NE(history->sheetPresentationController()->selectedDetentIdentifier(), SheetDetent::kLarge);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Escape));
    EXPECT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
}

TEST_F(PromptHistoryScreenTest, AnUnreadableDatabaseShowsTheEmptyViewAndLosesNothing)
{
    store(QStringLiteral("kept"), local(2024, 3, 7, 8, 0));
    // A second manager whose file cannot be opened: a file stands where its folder should be.
    QFile blocked(dir.path(QStringLiteral("blocked")));
    // Makes a plain file called "blocked". The path "blocked/history.db" then needs a folder where
    // that file stands, so the database cannot be created.
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.close();
    LocalStorageManager broken(DatabaseConfiguration::make(dir.path(QStringLiteral("blocked/history.db"))));
    LocalStorageFactory brokenFactory(broken, [this] { return now; });
    PromptHistoryManager brokenPrompts(brokenFactory, broken, [this] { return now; });
    // Registered in place of registerSheet, so that the sheet reads the broken storage while the
    // fixture's good manager still holds "kept".
    Storyboard::registerFactory(PromptHistoryPicking::kStoryboard, PromptHistoryPicking::kIdentifier, [&] {
        return std::make_shared<PromptHistoryViewController>(brokenFactory, brokenPrompts);
    });
    auto host = showHost();
    // Zero rows is a real answer here: the table is there and lists nothing, where a missing sheet
    // would give -1.
    ASSERT_NE(open(host.get(), 0), nullptr);
    EXPECT_TRUE(runUntil([&] { return emptyViewShown(); }));
    EXPECT_EQ(storedTexts(), QStringList{"kept"});
    // Closed within the test, because the sheet was built on storage that is local to it and goes
    // when the test returns.
    sheet()->didTapCross();
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
}

TEST_F(PromptHistoryScreenTest, CopiesExactlyTheTextAndShowsTheCopiedToastForSixTenthsOfASecond)
{
    store(QStringLiteral("  a paper boat, watercolour "), local(2024, 3, 7, 8, 0), QStringLiteral("text, watermark"));
    registerSheet();
    auto host = showHost(/*animations=*/true);
    ASSERT_NE(open(host.get(), 1), nullptr);
    // Lets the sheet's own animation finish first, so that the times measured below belong to the
    // toast alone.
    scope->advance(1);

    // Looks the toasts up afresh on each call and counts only visible ones, so one that has faded
    // but still exists as a child is left out.
    const auto toasts = [&] {
        QList<WrappedLabelView*> shown;
        for (auto* toast : sheet()->view()->findChildren<WrappedLabelView*>(QStringLiteral("toast")))
            if (toast->isVisible() && toast->label()->text() == "Copied") shown << toast;
        return shown;
    };
    ASSERT_TRUE(KitDriver::tap(row(0)->copyPromptButton()));
    // The spaces at both ends are part of the stored text and must reach the pasteboard untrimmed.
    EXPECT_EQ(pasteboard->text, "  a paper boat, watercolour ");
    ASSERT_EQ(toasts().size(), 1);
    WrappedLabelView* toast = toasts().first();
    // 0.85 seconds after the tap the toast must still be fully opaque; 0.3 seconds later, at 1.15,
    // none may be visible. The two checks hold its end between these times.
    scope->advance(0.3 + 0.55);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(toast), 1.0);
    screenshot(QStringLiteral("prompt-history-copied"), "Prompt history");
    scope->advance(0.1 + 0.2);
    EXPECT_TRUE(toasts().isEmpty());

    ASSERT_TRUE(KitDriver::tap(row(0)->copyNegativePromptButton()));
    EXPECT_EQ(pasteboard->text, "text, watermark");
    // One write for each button tapped: a second write of the same text would leave the pasteboard
    // looking right and show only in this count.
    EXPECT_EQ(pasteboard->writes, 2);
}

TEST_F(PromptHistoryScreenTest, TheFullHeightShowsTheCloseButtonAndReleasesTheHeading)
{
    store(QStringLiteral("a cabin in the woods"), local(2024, 3, 7, 8, 0));
    registerSheet();
    auto host = showHost();
    PromptHistoryViewController* history = open(host.get(), 1);
    ASSERT_NE(history, nullptr);
    auto* heading = history->headingCrossComponentView();
    QStringList detents;
    for (const SheetDetent& d : history->sheetPresentationController()->detents()) detents << d.identifier();
    EXPECT_EQ(detents, (QStringList{SheetDetent::kMedium, SheetDetent::kLarge}));
    EXPECT_TRUE(history->sheetPresentationController()->prefersGrabberVisible());
    EXPECT_EQ(history->sheetPresentationController()->preferredCornerRadius(), 40);

    // The two things that change with the height, compared as one: how strongly the heading is
    // held to the centre, and how opaque the close button is. Medium gives 750 and 0, large gives
    // 250 and 1.
    const auto state = [&] {
        return std::pair{heading->headingCenterXPriority(), ViewAlpha::alpha(heading->crossButton())};
    };
    EXPECT_EQ(state(), (std::pair{750, 0.0}));
    // Faded out must also mean out of reach, or a tap on the empty corner would close the sheet.
    EXPECT_FALSE(KitDriver::isTappable(heading->crossButton()));
    screenshot(QStringLiteral("prompt-history-medium"), "Prompt history");

    ASSERT_TRUE(KitDriver::dragGrabber(&scope->window(), -500));
    scope->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return history->sheetPresentationController()->selectedDetentIdentifier() == SheetDetent::kLarge; }));
    EXPECT_EQ(state(), (std::pair{250, 1.0}));
    // The weaker priority has to show in the layout too: the heading's left edge now lies in the
    // first quarter of the width.
    EXPECT_LT(heading->headingLabel()->geometry().left(), heading->width() / 4);
    screenshot(QStringLiteral("prompt-history-large"), "Prompt history");

    // Positive is downwards. The drag is given in screen positions, so the sheet shrinking under
    // the pointer does not change how far it goes.
    dragSheet(scope->window(), 300);
    scope->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return history->sheetPresentationController()->selectedDetentIdentifier() == SheetDetent::kMedium; }))
        << history->sheetPresentationController()->selectedDetentIdentifier().toStdString() << " " << history->view()->height();
    EXPECT_EQ(state(), (std::pair{750, 0.0}));
    EXPECT_EQ(sheet(), history);

    ASSERT_TRUE(KitDriver::dragGrabber(&scope->window(), -500));
    scope->advance(1.0);
    // The button cannot be tapped until it has faded in, so its alpha is waited for and not only
    // the height.
    ASSERT_TRUE(runUntil([&] { return state().second == 1.0; }));
    ASSERT_TRUE(KitDriver::tap(heading->crossButton()));
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    EXPECT_TRUE(receiver.picked.isEmpty());
}

// The prompt box's own road: its history icon opens the registered sheet; the picked entry fills
// the box after the sheet has gone and comes first the next time.
TEST_F(PromptHistoryScreenTest, PickingFromThePromptBoxFillsItAndMovesTheEntryToTheTop)
{
    const PromptData third = store(QStringLiteral("third: a koi pond at night"), local(2024, 3, 4, 12, 0), QStringLiteral("noise"));
    store(QStringLiteral("second: a desert caravan"), local(2024, 3, 5, 12, 0));
    store(QStringLiteral("first: a glass teapot"), local(2024, 3, 6, 12, 0));
    // Uses the app's own registration instead of registerSheet, so the day texts are not tied to
    // the test's clock or to English, and no day is checked here.
    registerPromptHistoryScreens(*factory, *prompts);
    auto host = showHost();
    ASSERT_TRUE(KitDriver::tap(host->box->historyIcon()));
    ASSERT_TRUE(runUntil([&] { return sheet() && visibleRows() == 3; }));
    PromptHistoryViewController* history = sheet();
    EXPECT_EQ(row(2)->promptLabel()->text(), third.promptText);

    ASSERT_TRUE(KitDriver::tapItem(history->historyListTableView(), IndexPath::forRow(2)));
    // The box is read only once the sheet has gone, as the text is filled in after the dismissal.
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    EXPECT_EQ(host->box->text(), third.promptText);
    EXPECT_EQ(storedTexts(), (QStringList{third.promptText, "first: a glass teapot", "second: a desert caravan"}));
    const PromptData top = factory->getAllPrompts(QStringLiteral("creationTime"), false).first();
    // The pick restamps the stored entry: the id, text and negative prompt stay and the time goes
    // from 4 March to the fixture's now. That puts it above the entries of the 6th and the 5th
    // without adding a fourth.
    EXPECT_EQ(top, (PromptData{third.id, now, third.promptText, QStringLiteral("noise")}));

    // With a prompt in the box the history is offered under More Options.
    ASSERT_TRUE(KitDriver::tap(host->box->moreOptionBtn()));
    // The tap is tried again until it succeeds, since the menu may not be up on the first pass.
    ASSERT_TRUE(runUntil([&] { return KitDriver::tapAlertAction(&scope->window(), "Prompt History"); }))
        << KitDriver::failureReason().toStdString() << KitDriver::controllerStack(&scope->window()).join(',').toStdString();
    ASSERT_TRUE(runUntil([&] { return sheet() && visibleRows() == 3; }));
    EXPECT_EQ(row(0)->promptLabel()->text(), third.promptText);
}

TEST_F(PromptHistoryScreenTest, APickHandsOverTheEntryAsListedEvenWhenItIsNoLongerStored)
{
    const PromptData gone = store(QStringLiteral("a windmill"), local(2024, 3, 6, 12, 0));
    const PromptData kept = store(QStringLiteral("a harbour"), local(2024, 3, 5, 12, 0));
    registerSheet();
    auto host = showHost();
    PromptHistoryViewController* history = open(host.get(), 2);
    ASSERT_NE(history, nullptr);
    // Deleted straight from the storage, behind the open sheet, which goes on listing it at row 0.
    ASSERT_TRUE(factory->deletePrompt(gone));

    ASSERT_TRUE(KitDriver::tapItem(history->historyListTableView(), IndexPath::forRow(0)));
    ASSERT_TRUE(runUntil([&] { return !receiver.picked.isEmpty(); }));
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(receiver.picked, QList<PromptData>{gone});
    EXPECT_EQ(receiver.senders.size(), 1);
    // The pick must not bring the deleted entry back, nor touch the one that is left.
    EXPECT_EQ(factory->getAllPrompts(QStringLiteral("creationTime"), false), QList<PromptData>{kept});
}

} // namespace

TEST_F(PromptHistoryScreenTest, ALongHistoryIsReadAsItsRowsShow)
{
    constexpr int kEntries = 3000;
    ASSERT_NO_FATAL_FAILURE(fillLongHistory(kEntries));
    registerSheet();
    auto host = showHost();
    // No row count is given, because a history this long only ever has the rows that fit on screen
    // as cells.
    PromptHistoryViewController* history = open(host.get());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(row(0)->promptLabel()->text(), QStringLiteral("entry %1").arg(kEntries - 1));
    EXPECT_EQ(history->historyListTableView()->numberOfItems(0), kEntries);
    // Every entry is counted as an item, yet at most two pages of them may be in memory after
    // opening.
    EXPECT_LE(history->viewModel().allPrompts.value().keptRows(), 2 * PromptHistoryRows::kPageRows) << "not the whole history";

    // At the end, the oldest entries, each where it belongs, and a pick hands over the one tapped.
    EmptyBackgroundConfigurableTableView* table = history->historyListTableView();
    // The second pass scrolls again from the layout the first one left, so the target row is in
    // view before its cell is asked for.
    for (int i = 0; i < 2; ++i) {
        table->scrollToItem(IndexPath::forRow(kEntries - 1), CollectionView::ScrollPosition::Bottom, false);
        table->layoutIfNeeded();
    }
    ASSERT_NE(row(kEntries - 1), nullptr);
    // Newest first puts "entry 2999 - i" at row i, so row 2999 holds "entry 0" and row 2998 "entry
    // 1".
    EXPECT_EQ(row(kEntries - 1)->promptLabel()->text(), QStringLiteral("entry 0"));
    EXPECT_EQ(row(kEntries - 2)->promptLabel()->text(), QStringLiteral("entry 1"));
    // The jump to the end reads further pages, and the rows held must still stay within the fixed
    // number of pages kept.
    EXPECT_LE(history->viewModel().allPrompts.value().keptRows(), PromptHistoryRows::kPagesKept * PromptHistoryRows::kPageRows);
    ASSERT_TRUE(KitDriver::tap(row(kEntries - 2)));
    ASSERT_TRUE(runUntil([&] {
        if (scope->clock().pendingCount()) scope->advance(0.05);
        return !receiver.picked.isEmpty();
    }));
    EXPECT_EQ(receiver.picked.first().promptText, QStringLiteral("entry 1"));
}

// The sheet has a worker find the edges its jumps read from, and a delete keeps them: the jump to
// the middle after it reads by key and lands on the entry in its place.
TEST_F(PromptHistoryScreenTest, ADeleteInALongHistoryKeepsTheEdgesItsJumpsReadFrom)
{
    constexpr int kEntries = 3000;
    ASSERT_NO_FATAL_FAILURE(fillLongHistory(kEntries));
    registerSheet();
    auto host = showHost();
    PromptHistoryViewController* history = open(host.get());
    ASSERT_NE(history, nullptr);
    // The edges come from a worker, so they have to be waited for; deleting earlier would leave
    // nothing to show that they were kept.
    ASSERT_TRUE(runUntil([&] { return history->viewModel().allPrompts.value().keepsEdges(); })) << "no edges came from a worker";

    row(0)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Delete));
    // Before any walk could have found them again.
    EXPECT_TRUE(history->viewModel().allPrompts.value().keepsEdges()) << "the delete lost the edges";
    // The table takes up the delete later than the model does, and the rows below must be read
    // from the shortened list.
    ASSERT_TRUE(runUntil([&] { return history->historyListTableView()->numberOfItems(0) == kEntries - 1; }));

    // Row i is now "entry <kEntries - 2 - i>".
    EmptyBackgroundConfigurableTableView* table = history->historyListTableView();
    constexpr int kMiddle = kEntries / 2;
    for (int i = 0; i < 2; ++i) {
        table->scrollToItem(IndexPath::forRow(kMiddle), CollectionView::ScrollPosition::Top, false);
        table->layoutIfNeeded();
    }
    ASSERT_NE(row(kMiddle), nullptr);
    // Row 1500 must read "entry 1498". Before the delete it was "entry 1499", so an edge that had
    // not moved with the delete would put the list one entry off.
    EXPECT_EQ(row(kMiddle)->promptLabel()->text(), QStringLiteral("entry %1").arg(kEntries - 2 - kMiddle));
}
