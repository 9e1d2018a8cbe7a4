/*
 * Tests the sheet that lists saved negative prompts, on a real database in the test's folder.
 * Entries go in through the factory, the sheet is presented on root, and taps, keys, a menu and a
 * swipe then act on its table. Results are read from three sides: the cells, the delegate and the
 * stored rows. Time comes from the fixture's own clock, which moves on with each bookmark, so the
 * newest-first order is known in advance.
 */
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "features/blocks/prompt/history/EmptyPromptsHistoryTableBackgroundView.h"
#include "features/blocks/prompt/history/NegativePromptHistoryCell.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PromptScreenFixture.h"
#include "ui/style/TextStyling.h"
#include "ui/style/ViewAlpha.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <QApplication>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class PickRecorder : public NegativePromptHistoryVCDelegate {
public:
    void didSelectNegativePrompt(const NegativePromptData& prompt, ViewController*) override { picked << prompt; }
    QList<NegativePromptData> picked;
};

class NegativePromptHistoryTest : public PromptScreenFixture {
protected:
    void SetUp() override
    {
        PromptScreenFixture::SetUp();
        manager.emplace(DatabaseConfiguration::make(dir.path(QStringLiteral("history/history.db"))));
        // The clock reads now at the moment it is called, so moving that member forward changes
        // the time the factory sees.
        factory.emplace(*manager, [this] { return now; });
    }
    void TearDown() override
    {
        // The factory was built on the manager, so it goes before it. Both outlast the base's own
        // teardown, since the sheets presented on root were built on this factory.
        PromptScreenFixture::TearDown();
        factory.reset();
        manager.reset();
    }

    // Bookmarks as the negative-prompt field does, a second later each time.
    void bookmark(const QString& text, const QStringList& tags)
    {
        // Moving the time before the save gives each entry a creation time of its own, so
        // newest-first order has no ties. A failed ASSERT leaves this helper but not the calling
        // test.
        now = now.addSecs(1);
        ASSERT_TRUE(factory->saveNegativePrompt(NegativePromptData{QUuid::createUuid(), now, tags, text}));
    }

    // Opens the sheet as the negative-prompt field does and waits until it lists `rows` entries.
    std::shared_ptr<NegativePromptHistoryViewController> open(int rows, NegativePromptHistoryVCDelegate* delegate)
    {
        auto sheet = std::make_shared<NegativePromptHistoryViewController>(*factory);
        sheet->setDelegate(delegate);
        auto* settings = sheet->sheetPresentationController();
        // ASSERT needs a function that returns void, so the check here is an EXPECT and the if
        // below covers the null case.
        EXPECT_NE(settings, nullptr);
        if (settings) {
            settings->setDetents({SheetDetent::medium(), SheetDetent::large()});
            settings->setPrefersGrabberVisible(true);
            settings->setPreferredCornerRadius(NegativePromptHistoryViewController::kCornerRadius);
        }
        root->present(sheet, true);
        // The presentation is animated, so the view and the row count are polled together. If the
        // wait fails, the failure is recorded and the sheet is still returned.
        EXPECT_TRUE(runUntil([&] { return sheet->view()->isVisible() && visibleRows(*sheet) == rows; }));
        return sheet;
    }

    static int visibleRows(NegativePromptHistoryViewController& sheet)
    {
        return int(sheet.negativePromptTableView()->visibleCells().size());
    }

    static NegativePromptHistoryCell* row(NegativePromptHistoryViewController& sheet, int index)
    {
        // Gives null when the table returns no cell for the row or one of another class.
        return qobject_cast<NegativePromptHistoryCell*>(sheet.negativePromptTableView()->cellForRow(IndexPath::forRow(index)));
    }

    static bool emptyViewShown(NegativePromptHistoryViewController& sheet)
    {
        QWidget* empty = sheet.negativePromptTableView()->customEmptyTableBackgroundView();
        // isVisible() can be true while a view is still fading in, so the alpha has to be nearly 1
        // as well.
        return empty && empty->isVisible() && ViewAlpha::alpha(empty) > 0.99;
    }

    QStringList storedTexts()
    {
        QStringList texts;
        for (const auto& entry : factory->getAllNegativePrompts(QStringLiteral("creationTime"), false))
            texts << entry.negativePromptText.value_or(QStringLiteral("<none>"));
        return texts;
    }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    std::optional<LocalStorageManager> manager;
    std::optional<LocalStorageFactory> factory;
};

TEST_F(NegativePromptHistoryTest, ABookmarkedTextAgainTakesTheNewTagsAndComesFirst)
{
    bookmark(QStringLiteral("blurry, low quality"), {});
    bookmark(QStringLiteral("watermark"), {QStringLiteral("text")});
    // Taken before this text is saved again, because the entry must keep this id although
    // bookmark() makes a new one on each call.
    const auto firstId = factory->getNegativePrompts(QStringLiteral("blurry, low quality")).value(0).id;
    bookmark(QStringLiteral("blurry, low quality"), {QStringLiteral("noise"), QStringLiteral("grain"), QStringLiteral("jpeg")});

    const QList<NegativePromptData> stored = factory->getAllNegativePrompts(QStringLiteral("creationTime"), false);
    ASSERT_EQ(stored.size(), 2);
    // The three bookmarks fall 1, 2 and 3 seconds after the start, so now is the time of the
    // third. The first id with the new time and tags shows that the entry was updated in place.
    EXPECT_EQ(stored[0], (NegativePromptData{firstId, now, {"noise", "grain", "jpeg"}, QStringLiteral("blurry, low quality")}));

    PickRecorder receiver;
    auto sheet = open(2, &receiver);
    struct Shown {
        QString text;
        bool badge;
        QString count;
    };
    for (auto [index, expected] : {std::pair{0, Shown{"blurry, low quality", true, "3"}}, std::pair{1, Shown{"watermark", true, "1"}}}) {
        SCOPED_TRACE(index);
        ASSERT_NE(row(*sheet, index), nullptr);
        EXPECT_EQ(plainTextOf(row(*sheet, index)->promptLabel()), expected.text);
        EXPECT_EQ(row(*sheet, index)->tagView()->isVisible(), expected.badge);
        EXPECT_EQ(row(*sheet, index)->tagCountLabel()->text(), expected.count);
    }
    EXPECT_FALSE(emptyViewShown(*sheet));
    screenshot(QStringLiteral("negative-prompt-history"), "Saved negative prompts");

    // A pick goes to the delegate while the sheet stays; the receiver dismisses it.
    ASSERT_TRUE(KitDriver::tapItem(sheet->negativePromptTableView(), IndexPath::forRow(1)));
    ASSERT_EQ(receiver.picked.size(), 1);
    // Row 1 of the table is stored[1], "watermark", because both lists run newest first.
    EXPECT_EQ(receiver.picked[0], stored[1]);
    EXPECT_EQ(root->presentedViewController(), sheet.get());

    ASSERT_TRUE(KitDriver::tap(sheet->dismissBtn()));
    ASSERT_TRUE(runUntil([&] { return root->presentedViewController() == nullptr; }));
    EXPECT_EQ(receiver.picked.size(), 1);
}

TEST_F(NegativePromptHistoryTest, SwipeTheDeleteKeyAndTheRowMenuRemoveRowsUntilTheEmptyViewIsBack)
{
    bookmark(QStringLiteral("one tag"), {QStringLiteral("x")});
    bookmark(QStringLiteral("no tags"), {});
    bookmark(QStringLiteral("three tags"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Newest first, the rows are "three tags", "no tags" and "one tag".
    auto sheet = open(3, nullptr);
    auto* table = sheet->negativePromptTableView();
    // Without a delegate a pick does nothing, and the sheet stays.
    ASSERT_TRUE(KitDriver::tapItem(table, IndexPath::forRow(0)));
    EXPECT_EQ(root->presentedViewController(), sheet.get());

    // The Delete key removes the selected row; the next entry takes the reused cell without a badge.
    QApplication::setActiveWindow(table->window());
    table->setFocus();
    // The tap above selected row 0, so "three tags" goes. Storage is checked at once, while the
    // table may need some time to drop the cell and is polled.
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(storedTexts(), (QStringList{"no tags", "one tag"}));
    ASSERT_TRUE(runUntil([&] { return visibleRows(*sheet) == 2; }));
    EXPECT_EQ(plainTextOf(row(*sheet, 0)->promptLabel()), "no tags");
    EXPECT_FALSE(row(*sheet, 0)->tagView()->isVisible());

    // "Delete" in a row's context menu removes that row, as its swipe would.
    ASSERT_TRUE(KitDriver::rightClick(row(*sheet, 1))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(KitDriver::chooseMenuItem(QStringLiteral("Delete")));
    EXPECT_EQ(storedTexts(), QStringList{"no tags"});
    ASSERT_TRUE(runUntil([&] { return visibleRows(*sheet) == 1; }));

    // A full swipe deletes the only row at once.
    ASSERT_TRUE(KitDriver::swipeRow(table, IndexPath::forRow(0), -table->viewport()->width() * 0.9));
    ASSERT_TRUE(runUntil([&] { return visibleRows(*sheet) == 0 && emptyViewShown(*sheet); }));
    EXPECT_TRUE(storedTexts().isEmpty());
    // The same empty state as the prompt history's, word for word.
    auto* empty = qobject_cast<EmptyItemsCollectionBackgroundView*>(table->customEmptyTableBackgroundView());
    ASSERT_NE(empty, nullptr);
    // Built for its texts alone and not shown. Comparing with the other view instead of fixed
    // strings catches a change made to just one of them.
    const EmptyPromptsHistoryTableBackgroundView promptHistorys;
    EXPECT_EQ(empty->titleLabel()->text(), promptHistorys.titleLabel()->text());
    EXPECT_EQ(empty->descriptionLabel()->text(), promptHistorys.descriptionLabel()->text());
    screenshot(QStringLiteral("negative-prompt-history-empty"), "Saved negative prompts");
}

} // namespace
