/*
 * Drives the negative-prompt field through real typing, taps and key presses, first on a small
 * host screen, then inside the advanced settings sheet and the text-to-image input. On the host
 * screen, what the field tells its delegate is logged as short strings in the order heard, and
 * what it saves is read back from a database in the test's folder. The tests follow a text from
 * typing to bookmark, from the saved list back into the field, and on into the job's values. The
 * order of the logged calls matters and is compared as such.
 */
#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/LocalStorageManager.h"
#include "features/blocks/prompt/history/NegativePromptDelegate.h"
#include "features/blocks/prompt/history/NegativePromptHistoryViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/GenreCollectionView.h"
#include "features/blocks/prompt/TagKeywordsViewController.h"
#include "data/config/StandardDefaults.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "ui/controls/ChooseSettingView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/lists/TableView.h"

#include <QAccessible>
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PromptScreenFixture.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A screen that holds the field as the advanced settings do, and records what it hears.
class FieldHost : public ViewController, public NegativePromptDelegate {
public:
    bool allowsComponentOnboarding() override { return allowTips; }
    // A bool goes through arg() as 1 or 0, so the log reads "tip 1" or "pin 0". An empty tag list
    // is logged as "tags " with its trailing blank.
    void componentOnboardingDidChange(bool active) override { calls << QStringLiteral("tip %1").arg(active); }
    void negativePromptDidChange(const QString& text) override { calls << QStringLiteral("text ") + text; }
    void negativePromptPinDidChange(bool pinned) override { calls << QStringLiteral("pin %1").arg(pinned); }
    void negativePromptTagsDidChange(const QStringList& tags) override { calls << QStringLiteral("tags ") + tags.join(','); }

    // Null until loadView() has run. The root widget is its Qt parent and owns it, so this pointer
    // must not be deleted or used once the view is gone.
    NegativePromptView* field = nullptr;
    bool allowTips = true;
    QStringList calls;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        auto* column = new QVBoxLayout(root);
        column->setContentsMargins(16, 24, 16, 16);
        field = new NegativePromptView(root);
        column->addWidget(field);
        // The stretch takes up the spare height, so the field keeps its own height at the top when
        // it grows or shrinks.
        column->addStretch(1);
        setView(root);
    }
};

// Puts a FieldHost on an active window and gives its field the test's storage and clock. A test
// acts on the field, then reads host->calls for what the host heard and stored() for what reached
// the database.
class NegativePromptViewTest : public PromptScreenFixture {
protected:
    void SetUp() override
    {
        PromptScreenFixture::SetUp();
        manager.emplace(DatabaseConfiguration::make(dir.path(QStringLiteral("history/history.db"))));
        factory.emplace(*manager, [this] { return now; });
        host = std::make_shared<FieldHost>();
        // Asking for the view makes the host load it, which creates the field. Without this call,
        // host->field would still be null on the next line.
        host->view();
        host->field->setStorage(&*factory);
        // The field and the factory read the same now, so the times of bookmarks follow type(),
        // which moves it on.
        host->field->setClock([this] { return now; });
        host->field->setDelegate(host.get());
        scope->show(host);
        // Typing needs the focus, which only an active window hands out.
        scope->window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scope->window()));
    }
    void TearDown() override
    {
        // The field was handed plain pointers to the host and the factory. The fixture lets go of
        // the screen first and destroys the storage last, the factory before the manager it was
        // built on.
        host.reset();
        PromptScreenFixture::TearDown();
        factory.reset();
        manager.reset();
    }

    NegativePromptView& field() { return *host->field; }

    void type(const QString& text)
    {
        // One second more per call makes a bookmark that follows the typing newer than earlier
        // ones, which gives stored() a fixed order. The text is added to what the field already
        // holds: "blurry" and then ", text" make "blurry, text".
        now = now.addSecs(1);
        ASSERT_TRUE(KitDriver::typeText(field().textView(), text)) << KitDriver::failureReason().toStdString();
    }
    // Focus elsewhere ends the editing, as a click outside the field does.
    void endEditing() { field().textView()->resignFirstResponder(); }

    QStringList stored()
    {
        QStringList rows;
        // Newest first, one string per entry, such as "blurry [noise,grain]", or "blurry []" for
        // an entry without tags.
        for (const auto& entry : factory->getAllNegativePrompts(QStringLiteral("creationTime"), false))
            rows << entry.negativePromptText.value_or(QString()) + " [" + entry.tags.join(',') + "]";
        return rows;
    }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    std::optional<LocalStorageManager> manager;
    std::optional<LocalStorageFactory> factory;
    std::shared_ptr<FieldHost> host;
};

TEST_F(NegativePromptViewTest, ABookmarkStoresEachTextOncePerEditAndMergesTagsByText)
{
    EXPECT_TRUE(field().isIdle());
    EXPECT_EQ(field().textViewHeight(), NegativePromptView::kIdleHeight);
    screenshot(QStringLiteral("negative-prompt-field-idle"), "Negative Prompt");

    type(QStringLiteral("blurry"));
    EXPECT_FALSE(field().isIdle());
    EXPECT_TRUE(field().bookmarkBtn()->isVisible());
    EXPECT_TRUE(field().isUpdated());
    EXPECT_EQ(host->calls.last(), "text blurry");

    // A screen reader hears whether the text is saved, as the filled bookmark shows it.
    const auto readSaved = [&] {
        // The state is asked from the accessibility interface, not from the field, so it is
        // checked apart from isBookmarkSaved(). A null interface or a role other than check box
        // reads as not saved.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field().bookmarkBtn());
        return iface && iface->role() == QAccessible::CheckBox && iface->state().checked;
    };
    EXPECT_FALSE(readSaved());
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    EXPECT_TRUE(field().isBookmarkSaved());
    EXPECT_TRUE(readSaved());
    // The second tap comes without an edit in between, so it must not add a row.
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    EXPECT_EQ(stored(), QStringList{"blurry []"}) << "the same text is stored once";
    screenshot(QStringLiteral("negative-prompt-field-bookmarked"), "Negative Prompt");

    // An edit re-enables the bookmark: a second text is a second entry.
    type(QStringLiteral(", text"));
    EXPECT_FALSE(field().isBookmarkSaved());
    EXPECT_FALSE(readSaved());
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    // The second text was typed a second later, so it stands first.
    EXPECT_EQ(stored(), (QStringList{"blurry, text []", "blurry []"}));

    // The first text again, now with tags: its entry takes them and comes first.
    field().didSelectKeywords({QStringLiteral("noise"), QStringLiteral("grain")});
    EXPECT_EQ(host->calls.last(), "tags noise,grain");
    EXPECT_EQ(field().tagCountLabel()->text(), "2");
    // Clears the text but leaves the tags: the bookmark made after retyping "blurry" still carries
    // noise and grain.
    field().onClearTapped();
    EXPECT_EQ(host->calls.last(), "text ") << "a cleared text is no longer the host's value";
    type(QStringLiteral("blurry"));
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    // "blurry" was stored before without tags. Saving it again finds the entry by its text, fills
    // in the tags and renews its time, which moves it ahead of "blurry, text" without adding a
    // third row.
    EXPECT_EQ(stored(), (QStringList{"blurry [noise,grain]", "blurry, text []"}));
    // The return key ends the editing and adds no line.
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Return));
    EXPECT_FALSE(field().textView()->isFirstResponder());
    // A return key taken as input would have left a line break at the end of the text.
    EXPECT_EQ(field().text(), "blurry");
}

TEST_F(NegativePromptViewTest, ABookmarkThatCouldNotBeStoredCanBeTriedAgain)
{
    // A file stands where the database's folder should be.
    QFile blocked(dir.path(QStringLiteral("blocked")));
    // Opening for writing creates the file. With a plain file named "blocked", no folder of that
    // name can be made, so blocked/history.db cannot be opened.
    ASSERT_TRUE(blocked.open(QIODevice::WriteOnly));
    blocked.close();
    LocalStorageManager broken(DatabaseConfiguration::make(dir.path(QStringLiteral("blocked/history.db"))));
    LocalStorageFactory brokenFactory(broken, [this] { return now; });
    // brokenFactory is a local of this test, so the field has to be pointed back to the fixture's
    // factory before the test ends.
    field().setStorage(&brokenFactory);
    type(QStringLiteral("noise"));
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    EXPECT_FALSE(field().isBookmarkSaved()) << "not shown as saved";

    field().setStorage(&*factory);
    // The text has not changed since the failed attempt, so the bookmark must still be open for a
    // tap. Had the failure been taken as saved, this tap would store nothing.
    ASSERT_TRUE(KitDriver::tap(field().bookmarkBtn()));
    EXPECT_TRUE(field().isBookmarkSaved());
    EXPECT_EQ(stored(), QStringList{"noise []"});
}

TEST_F(NegativePromptViewTest, TheListOpensOnlyForAnEmptyFieldAndAPickBringsTextAndTags)
{
    // Written through the factory, not the field, so the list has an entry while the field has not
    // yet been used.
    ASSERT_TRUE(factory->saveNegativePrompt({QUuid::createUuid(), now, {"a", "b", "c"}, QStringLiteral("watermark, logo")}));

    type(QStringLiteral("x"));
    EXPECT_FALSE(field().myListBtn()->isVisible()) << "the list button stands only in an empty field";
    // The hidden button cannot be tapped, so the handler is called directly: it has to refuse by
    // itself when the field holds text. Both possible presenters are checked for a sheet.
    field().onMyListTapped();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(host->presentedViewController(), nullptr);

    ASSERT_TRUE(KitDriver::tap(field().clearBtn()));
    // An empty field with the focus is still being edited, so the editing ends here before the
    // test waits for the list button.
    endEditing();
    ASSERT_TRUE(runUntil([&] { return field().myListBtn()->isVisible(); }));
    ASSERT_TRUE(KitDriver::tap(field().myListBtn()));
    auto* sheet = qobject_cast<NegativePromptHistoryViewController*>(host->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->sheetPresentationController(), nullptr);
    EXPECT_EQ(sheet->sheetPresentationController()->detents(), (QList<SheetDetent>{SheetDetent::medium(), SheetDetent::large()}));
    EXPECT_EQ(sheet->sheetPresentationController()->preferredCornerRadius(), 24.0);
    ASSERT_TRUE(runUntil([&] { return sheet->negativePromptTableView()->visibleCells().size() == 1; }));

    // Drops what typing and clearing logged, so the calls checked below come from the pick.
    host->calls.clear();
    ASSERT_TRUE(KitDriver::tapItem(sheet->negativePromptTableView(), IndexPath::forRow(0)));
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    EXPECT_EQ(field().text(), "watermark, logo");
    EXPECT_EQ(field().keywords, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(field().tagCountLabel()->text(), "3");
    EXPECT_FALSE(field().isIdle());
    EXPECT_TRUE(field().textView()->isFirstResponder()) << "the keys go on in the text the pick filled";
    // The last two calls are compared in order: the tags are reported before the text, so a host
    // that acts on the text already has the tags that belong to it.
    EXPECT_EQ(host->calls.mid(host->calls.size() - 2), (QStringList{"tags a,b,c", "text watermark, logo"}));
    screenshot(QStringLiteral("negative-prompt-field-picked"), "Negative Prompt");

    // Where tags are off, a pick brings the text only; the host still hears the unchanged tags first.
    field().setEnableTags(false);
    field().keywords = {QStringLiteral("kept")};
    // keywords is set directly here, past didSelectKeywords(), so the count has to be set by hand
    // to agree with it.
    field().tagCount = 1;
    host->calls.clear();
    field().didSelectNegativePrompt({QUuid::createUuid(), now, {"other"}, QStringLiteral("grain")}, nullptr);
    EXPECT_EQ(field().text(), "grain");
    // The picked entry's tag "other" is dropped, and the call before the text carries "kept" from
    // the field.
    EXPECT_EQ(host->calls.mid(host->calls.size() - 2), (QStringList{"tags kept", "text grain"}));
    EXPECT_FALSE(field().tagView()->isVisible());
}

// The field's tag button opens the real picker, as the prompt box's does, but on the negative
// prompt's tags and with the field's own chosen ones.
TEST_F(NegativePromptViewTest, TheTagButtonOpensThePickerOnTheNegativeTags)
{
    // The two tag sets share no name, so the picker's contents show which of them was read.
    activate(R"({"keywords": {"data": [{"name": "Style", "tags": ["oil"]}]},
                "negative_prompt_tags": {"data": [{"name": "Flaws", "tags": ["blurry", "extra fingers"]}]}})");
    field().didSelectKeywords({QStringLiteral("blurry")});
    // Typing gives the text view the focus, which makes the later check that the picker took it
    // away mean something.
    type(QStringLiteral("x"));
    ASSERT_TRUE(KitDriver::tap(field().tagButton())) << KitDriver::failureReason().toStdString();
    auto* picker = qobject_cast<TagKeywordsViewController*>(host->presentedViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(field().textView()->isFirstResponder());
    ASSERT_TRUE(runUntil([&] { return picker->view()->isVisible(); }));
    EXPECT_EQ(picker->genreView()->dataset, QStringList{"Flaws"});
    EXPECT_EQ(picker->dataset, (QStringList{"blurry", "extra fingers"}));
    // "blurry" was chosen in the field before the picker opened, so it must arrive there as
    // already selected.
    EXPECT_EQ(picker->viewModel().selectedKeywords.value(), QStringList{"blurry"});
    ASSERT_NE(picker->sheetPresentationController(), nullptr);
    EXPECT_EQ(picker->sheetPresentationController()->detents(), QList<SheetDetent>{SheetDetent::large()});
    EXPECT_TRUE(picker->sheetPresentationController()->prefersGrabberVisible());
    // The picker reports to the field itself, not to the host that presents it.
    EXPECT_EQ(picker->delegate(), &field());
}

TEST_F(NegativePromptViewTest, ClearingTextThenTagsReturnsToTheIdleField)
{
    field().didSelectKeywords({QStringLiteral("noise")});
    type(QStringLiteral("jpeg artefacts"));
    // While there is text, its own clear button is the one on offer. Clearing goes in two steps,
    // the text first and then the tags.
    EXPECT_FALSE(field().clearTagBtn()->isVisible());
    ASSERT_TRUE(KitDriver::tap(field().clearBtn()));
    EXPECT_TRUE(field().clearTagBtn()->isVisible()) << "tags left to clear";
    endEditing();
    // Idle needs more than an empty text: with "noise" still chosen, the field must stay open even
    // after the editing ends.
    EXPECT_FALSE(field().isIdle()) << "tags keep the actions in view";
    ASSERT_TRUE(KitDriver::tap(field().clearTagBtn()));
    EXPECT_EQ(host->calls.last(), "tags ");
    EXPECT_TRUE(field().isIdle());
    EXPECT_EQ(field().textViewHeight(), NegativePromptView::kIdleHeight);

    // The pin reports each flip.
    ASSERT_TRUE(KitDriver::tap(field().pinBtn()));
    ASSERT_TRUE(KitDriver::tap(field().pinBtn()));
    // The pin starts off, so the first tap reports 1 and the second 0.
    EXPECT_EQ(host->calls.mid(host->calls.size() - 2), (QStringList{"pin 1", "pin 0"}));
}

TEST_F(NegativePromptViewTest, TheTipIsOfferedOnceWhileTheSwitchIsOn)
{
    // Replaces the saved list with a single entry for this tip, so no state from elsewhere decides
    // whether it is offered.
    const auto features = [](bool enabled) {
        saveTextualOnboardingFeatures({TextualFeatureOnboardingModel{QStringLiteral("NegativePrompt"), {}, enabled}},
                                      QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    };
    features(true);
    // The saved entry is already on at this point, so the configuration alone keeps the button
    // hidden. The next steps turn the configuration on and then let the host refuse, which tests
    // each condition by itself.
    activate(R"({"enable_textual_onboarding": false})");
    field().configureInfoButton();
    EXPECT_FALSE(field().infoButton()->isVisible()) << "switch off";

    activate(R"({"enable_textual_onboarding": true})");
    host->allowTips = false;
    field().configureInfoButton();
    EXPECT_FALSE(field().infoButton()->isVisible()) << "the host allows no tips";
    host->allowTips = true;
    field().configureInfoButton();
    ASSERT_TRUE(field().infoButton()->isVisible());

    // Anchored on the screen that holds the field, as on the advanced sheet.
    field().showingFromTTIBaseViewModel = false;
    ASSERT_TRUE(KitDriver::tap(field().infoButton()));
    EXPECT_TRUE(host->calls.contains("tip 1"));
    EXPECT_TRUE(field().hideTextColor());
    screenshot(QStringLiteral("negative-prompt-field-tip"), "What is negative prompt?");
    // Read while the tip is still open: the offer is used up when the tip is shown, not when it
    // closes. The local name hides the fixture's stored() from here on.
    const auto stored = loadTextualOnboardingFeatures(QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures));
    ASSERT_TRUE(stored && !stored->isEmpty());
    EXPECT_EQ(stored->first().enableOnboarding, false);

    // Touching outside the bubble closes it: the title and button colours come back, the button goes.
    ASSERT_TRUE(KitDriver::tapAt(&scope->window(), QPointF(20, scope->window().height() - 20)));
    // The overlay reports its end after a delay. The scope's time is moved on by that amount, and
    // the host's "tip 0" is then polled.
    scope->advance(HighlightTextualOverlay::kReportDelay);
    ASSERT_TRUE(runUntil([&] { return host->calls.contains("tip 0"); }));
    EXPECT_FALSE(field().hideTextColor());
    EXPECT_FALSE(field().infoButton()->isVisible());
    field().configureInfoButton();
    // The configuration is on and the host allows tips, so it is the saved entry, now off, that
    // keeps the button away.
    EXPECT_FALSE(field().infoButton()->isVisible()) << "offered once";
}

TEST_F(NegativePromptViewTest, TheAdvancedSheetHoldsTheFieldWithTheJobsValues)
{
    ASSERT_TRUE(factory->saveNegativePrompt({QUuid::createUuid(), now, {}, QStringLiteral("frame")}));
    auto sheet = std::make_shared<TTIAdvanceFeatureViewController>();
    // The values are set before the view is loaded, so the field has to pick them up while the
    // sheet builds it.
    sheet->negativePrompt = QStringLiteral("deformed hands");
    sheet->negativeTags = QStringList{QStringLiteral("blur"), QStringLiteral("noise")};
    sheet->view();
    NegativePromptView* inSheet = sheet->negativePromptView();
    ASSERT_NE(inSheet, nullptr);
    // Gives this field the test's database, which holds "frame", before its list can be opened.
    inSheet->setStorage(&*factory);
    host->present(sheet, false);
    ASSERT_TRUE(runUntil([&] { return inSheet->isVisible(); }));
    EXPECT_EQ(inSheet->text(), "deformed hands");
    EXPECT_EQ(inSheet->tagCountLabel()->text(), "2");
    EXPECT_FALSE(inSheet->pinBtn()->isVisible()) << "pins change in the description page only";
    EXPECT_FALSE(inSheet->showingFromTTIBaseViewModel);
    screenshot(QStringLiteral("negative-prompt-field-advanced-sheet"), "Negative Prompt");

    // Emptied, the sheet's field opens the list over the sheet, and a pick lands in it.
    ASSERT_TRUE(KitDriver::tap(inSheet->clearBtn()));
    // Tags alone would keep the field from going idle, so they are cleared along with the text
    // before the list button is expected.
    inSheet->onClearTagsTapped();
    inSheet->textView()->resignFirstResponder();
    ASSERT_TRUE(runUntil([&] { return inSheet->myListBtn()->isVisible(); }));
    ASSERT_TRUE(KitDriver::tap(inSheet->myListBtn()));
    // The list must be presented by the sheet, not by the host beneath it; that way a pick closes
    // the list and leaves the sheet open.
    auto* list = qobject_cast<NegativePromptHistoryViewController*>(sheet->presentedViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(runUntil([&] { return list->negativePromptTableView()->visibleCells().size() == 1; }));
    ASSERT_TRUE(KitDriver::tapItem(list->negativePromptTableView(), IndexPath::forRow(0)));
    ASSERT_TRUE(runUntil([&] { return sheet->presentedViewController() == nullptr; }));
    EXPECT_EQ(inSheet->text(), "frame");
}

TEST_F(NegativePromptViewTest, TheInputShowsThePinnedFieldAndTakesItsTextIntoTheJob)
{
    // Set before the input screen is created, so the screen finds the field pinned when it builds
    // its view.
    ASSERT_TRUE(StandardDefaults::shared().setTtinegativePromptVisible(true));
    auto input = std::make_shared<TTISingleViewController>();
    host->present(input, false);
    NegativePromptView* inline_ = input->negativePromptView();
    ASSERT_NE(inline_, nullptr);
    ASSERT_TRUE(runUntil([&] { return inline_->isVisible(); }));
    EXPECT_FALSE(inline_->pinBtn()->isVisible()) << "pins change in the advanced sheet only";
    // True in the input and false in the advanced sheet, which is how the shared field knows where
    // it is shown.
    EXPECT_TRUE(inline_->showingFromTTIBaseViewModel);

    ASSERT_TRUE(KitDriver::typeText(inline_->textView(), QStringLiteral("low contrast"))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(input->viewModel.negativePrompt, QStringLiteral("low contrast"));
    // The text has to reach two places, the view model's own value and the job object. Checking
    // one would not show that the other keeps up.
    EXPECT_EQ(input->viewModel.TTIDetailObject.negative_prompt, QStringLiteral("low contrast"));
    EXPECT_TRUE(input->advanceSettingView()->isUsed()) << "a negative prompt counts as advanced settings in use";
    inline_->didSelectKeywords({QStringLiteral("blur")});
    EXPECT_EQ(input->viewModel.negativeKeywords.value(), QStringList{"blur"});
    screenshot(QStringLiteral("negative-prompt-field-input"), "Prompt");

    // The sheet's changes reach the inline field; its pin shows or hides it.
    input->advanceNegativePromptChanged(QStringLiteral("grain"));
    // Calls with the sheet's news are made directly, so no sheet has to be open. The text replaces
    // "low contrast" instead of being added to it.
    EXPECT_EQ(inline_->text(), "grain");
    input->advanceNegativeTagsChanged({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(inline_->tagCountLabel()->text(), "2");
    input->advanceNegativePromptPinChanged(false);
    // Checked without a wait: taking the pin off must hide the field at once.
    EXPECT_FALSE(inline_->isVisible());
}

} // namespace
