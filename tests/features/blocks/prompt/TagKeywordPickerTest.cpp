/*
 * Exercises the keyword picker from its catalogue up to the prompt box that opens it. A test
 * activates a remote configuration document, then builds a model or opens the picker, which takes
 * its groups from that document. Taps on chips, the category strip and the buttons change the
 * model, and the tests read the result back from the views and from the calls the delegate
 * received. The document has to be active before the model or picker is made, since the tests
 * expect the groups to be there from the start.
 */
#include "data/records/TagsResponse.h"
#include "platform/core/Json.h"
#include "features/blocks/prompt/GenreCell.h"
#include "features/blocks/prompt/GenreCollectionView.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/prompt/SelectedTagsCell.h"
#include "features/blocks/prompt/SelectedTagsView.h"
#include "features/blocks/prompt/TagKeywordViewDelegate.h"
#include "features/blocks/prompt/TagKeywordsViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/prompt/PromptRecorder.h"
#include "tests/features/blocks/prompt/PromptScreenFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/controls/CancelButton.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewStyling.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The two keys hold separate catalogues, and no keyword appears in both, so a test can tell which
// one a picker has loaded. Style comes first and is therefore the group on show at opening.
constexpr char kCatalogue[] = R"({
  "keywords": {"data": [{"name": "Style", "tags": ["oil", "watercolor", "ink wash", "charcoal sketch", "pixel art",
                                                   "art nouveau", "ukiyo-e", "low poly"]},
                        {"name": "Light", "tags": ["soft"]}]},
  "negative_prompt_tags": {"data": [{"name": "Flaws", "tags": ["blurry", "extra fingers"]}]}
})";

// Keeps the delegate calls in the order they arrive, so a test can check that the choice is sent
// before the close. An empty choice is written as "select:[]", which differs from no call at all.
class Recorder : public TagKeywordViewDelegate {
public:
    void didSelectKeywords(const QStringList& keywords) override { calls << "select:[" + keywords.join(",") + "]"; }
    void keywordPickerDidClose() override { calls << "close"; }
    QStringList calls;
};

// Opens pickers over the root screen and collects what they report. GoogleTest builds a new
// fixture for each test, so the calls start empty, but they add up over several pickers opened
// within one test.
class TagKeywordTest : public PromptScreenFixture {
protected:
    // As the prompt box opens it: by identifier, a sheet with the large detent and a grabber.
    std::shared_ptr<TagKeywordsViewController> open(const QStringList& chosen, bool negative = false)
    {
        // The identifier resolves because the base fixture's set-up has registered the prompt
        // screens.
        auto made = Storyboard(TagKeywordPicking::kStoryboard).instantiate(TagKeywordPicking::kIdentifier);
        auto* picking = dynamic_cast<TagKeywordPicking*>(made.get());
        EXPECT_NE(picking, nullptr) << "the picker implements the opener's interface";
        auto picker = std::dynamic_pointer_cast<TagKeywordsViewController>(made);
        if (!picker) return nullptr;
        // Delegate, choice and tag kind are all handed over before the picker is presented, so it
        // can build its first view from them.
        picking->setTagKeywordDelegate(&recorder);
        picking->setSelectedKeywords(chosen);
        if (negative) picking->useNegativePromptTags();
        auto* sheet = picker->sheetPresentationController();
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
        root->present(picker, true);
        scope->advance(1);
        // Waits for the view to be visible, so that the caller can tap as soon as it has the
        // picker.
        EXPECT_TRUE(runUntil([&] { return picker->view()->isVisible(); }));
        return picker;
    }

    // Waits until the root presents nothing. A test that opens a second picker calls this first,
    // since both are presented from the same root.
    bool closed() { return runUntil([&] { return root->presentedViewController() == nullptr; }); }

    Recorder recorder;
};

// Finds a chip by keyword among those of the category on show; a keyword from another category
// gives null. Layout runs first so that the cells match the current dataset. The tests look the
// chip up again for each use instead of holding on to a cell while the lists change.
SelectedTagsCell* chip(TagKeywordsViewController& picker, const QString& keyword)
{
    picker.tagsCollectionView()->layoutIfNeeded();
    const qsizetype at = picker.dataset.indexOf(keyword);
    if (at < 0) return nullptr;
    return qobject_cast<SelectedTagsCell*>(picker.tagsCollectionView()->cellForItem(IndexPath::forItem(int(at))));
}

// Asks whether the widget would be visible if its window were, so only hiding within the window
// counts, not the state of the window itself.
bool shown(QWidget* widget)
{
    return widget->isVisibleTo(widget->window());
}

// Records the reason for a failed tap here, including a null widget, so callers can pass a lookup
// result straight in and stop the test with ASSERT_TRUE.
bool tap(QWidget* widget)
{
    if (!widget) {
        ADD_FAILURE() << "nothing to tap";
        return false;
    }
    const bool tapped = KitDriver::tap(widget);
    if (!tapped) ADD_FAILURE() << widget->objectName().toStdString() << ": " << KitDriver::failureReason().toStdString();
    return tapped;
}

// A catalogue that fails to decode becomes no value, which is what the model's loader hands back
// for a missing one.
std::optional<TagsResponse> decoded(const char* json)
{
    auto value = json::decode<TagsResponse>(QByteArray(json));
    if (!value) return std::nullopt;
    return std::move(value).value();
}

} // namespace

// The remote "keywords" value as the model takes it in, through the real configuration client.
TEST_F(TagKeywordTest, CatalogueDecoding)
{
    struct Case {
        const char* name;
        const char* keywords; // the value under "keywords", or none
        QStringList tags;
        QStringList shown;
    };
    // Tags are the group names in order, and shown is the keyword list of the group at index 0.
    // Keywords are found by group name: with "S" given twice, both names stay in the strip, yet
    // index 0 shows "b", the later group's list. A first group without tags shows nothing, even
    // when the second has some.
    const Case cases[] = {
        {"no value", nullptr, {}, {}},
        {"groups in order", R"({"data": [{"name": "Style", "tags": ["oil", "watercolor"]}, {"name": "Light", "tags": ["soft"]}]})",
         {"Style", "Light"}, {"oil", "watercolor"}},
        {"unknown keys ignored", R"({"data": [{"name": "A", "tags": ["x"], "icon": 3}], "v": 2})", {"A"}, {"x"}},
        {"no data", R"({"groups": []})", {}, {}},
        {"empty data", R"({"data": []})", {}, {}},
        {"null data", R"({"data": null})", {}, {}},
        {"group without name files under the empty name", R"({"data": [{"tags": ["x"]}]})", {""}, {"x"}},
        {"same name twice: the later wins", R"({"data": [{"name": "S", "tags": ["a"]}, {"name": "S", "tags": ["b"]}]})",
         {"S", "S"}, {"b"}},
        {"first group without tags", R"({"data": [{"name": "Mood"}, {"name": "S", "tags": ["a"]}]})", {"Mood", "S"}, {}},
        {"wrong-typed name fails the value", R"({"data": [{"name": 7, "tags": ["a"]}]})", {}, {}},
        {"wrong-typed tag fails the value", R"({"data": [{"name": "S", "tags": ["a", 2]}]})", {}, {}},
        {"tags as a string fails the value", R"({"data": [{"name": "S", "tags": "a"}]})", {}, {}},
        {"not an object", R"(["oil"])", {}, {}},
    };
    for (const Case& c : cases) {
        // Wraps the case's value under the key, so the last row becomes {"keywords": ["oil"]}. A
        // null pointer gives a document without the key at all.
        activate(c.keywords ? QByteArray(R"({"keywords": )") + c.keywords + "}" : QByteArray("{}"));
        // Built anew after each activation, because the values checked below are those the model
        // takes in when constructed.
        TagKeywordViewModel model;
        EXPECT_EQ(model.tags.value(), c.tags) << c.name;
        EXPECT_EQ(model.keywords.value(), c.shown) << c.name;
        EXPECT_EQ(model.selectedIndex, 0) << c.name;
        EXPECT_FALSE(model.isUpdateEnabled.value()) << c.name;
    }
}

TEST_F(TagKeywordTest, ModelChoosesAndSwitchesAsTheRulesSay)
{
    // The injected loader replaces the remote configuration; its flag selects the prompt catalogue
    // when true and the negative one when false.
    TagKeywordViewModel model([](bool prompt) {
        return prompt ? decoded(R"({"data": [{"name": "Style", "tags": ["oil", "watercolor"]}, {"name": "Light", "tags": ["soft"]},
                                             {"name": "Mood"}]})")
                      : decoded(R"({"data": [{"name": "Flaws", "tags": ["blurry"]}]})");
    });
    EXPECT_EQ(model.keywords.value(), (QStringList{"oil", "watercolor"}));
    // The index is set first, since the call after it reads the index to pick the group.
    model.selectedIndex = 1;
    model.showKeywordsOfSelectedTag();
    EXPECT_EQ(model.keywords.value(), QStringList{"soft"});
    EXPECT_TRUE(model.isUpdateEnabled.value());
    model.selectedIndex = 2; // no tags: the keywords on show stay
    model.showKeywordsOfSelectedTag();
    EXPECT_EQ(model.keywords.value(), QStringList{"soft"});
    model.selectedIndex = 9; // outside the groups: nothing happens
    model.showKeywordsOfSelectedTag();
    EXPECT_EQ(model.keywords.value(), QStringList{"soft"});

    struct Step {
        QStringList handedIn;
        QStringList toggles;
        QStringList expected;
    };
    const Step steps[] = {
        {{}, {"oil"}, {"oil"}},
        {{}, {"oil", "oil"}, {}},
        {{}, {"oil", "soft", "oil"}, {"soft"}},
        {{"a", "b", "a"}, {"a"}, {"b", "a"}},
        {{}, {"Oil", "oil"}, {"Oil", "oil"}},
    };
    // Each step overwrites the choice, so steps do not build on one another. Toggling removes the
    // first match or appends: {"a", "b", "a"} with "a" toggled leaves {"b", "a"}. Matching is
    // case-sensitive, so "Oil" and "oil" are both kept.
    for (const Step& s : steps) {
        model.selectedKeywords = s.handedIn;
        for (const QString& k : s.toggles) model.toggleKeyword(k);
        EXPECT_EQ(model.selectedKeywords.value(), s.expected) << s.toggles.join(",").toStdString();
    }

    // The index still stands at 9 from the checks above; 0 points at the only negative group, so
    // its keywords can come up after loading.
    model.selectedIndex = 0;
    model.isPromptTags = false;
    model.loadTags();
    EXPECT_EQ(model.tags.value(), QStringList{"Flaws"});
    EXPECT_EQ(model.keywords.value(), QStringList{"blurry"});
    EXPECT_EQ(model.selectedKeywords.value(), (QStringList{"Oil", "oil"})) << "loading leaves the choice alone";
}

TEST_F(TagKeywordTest, OpensAndClosesWithoutACatalogue)
{
    // No document has been activated in this test yet, so the picker opens with neither groups nor
    // a choice. Being opened without a choice is also what puts the Add button on show in place of
    // Update.
    auto picker = open({});
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->viewModel().tags.value().isEmpty());
    EXPECT_TRUE(shown(picker->addKeywordBtn()));
    EXPECT_FALSE(picker->addKeywordBtn()->isEnabled());
    EXPECT_FALSE(shown(picker->updateBtn()));
    EXPECT_FALSE(picker->clearBtn()->isEnabled());
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(picker->clearBtn()), 0.38);
    EXPECT_TRUE(shown(picker->selectedTagView()->helpingLabel()));
    EXPECT_EQ(picker->tagsCollectionView()->numberOfItems(0), 0);
    ASSERT_TRUE(tap(picker->cancelBtn()));
    EXPECT_TRUE(closed());
    EXPECT_TRUE(recorder.calls.isEmpty()) << "cancel sends nothing";

    // A wrong-typed catalogue is no catalogue, and a chosen keyword no group offers stays removable.
    activate(R"({"keywords": {"data": [{"name": "S", "tags": [1]}]}})");
    picker = open({"lantern"});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->genreView()->genreCollectionView()->numberOfItems(0), 0);
    EXPECT_EQ(picker->selectedTagView()->dataset, QStringList{"lantern"});
    // This is the row of chosen keywords, not the picker's own collection of the same name, which
    // has no chips here.
    auto* row = picker->selectedTagView()->tagsCollectionView();
    row->layoutIfNeeded();
    auto* lantern = qobject_cast<SelectedTagsCell*>(row->cellForItem(IndexPath::forItem(0)));
    ASSERT_NE(lantern, nullptr);
    ASSERT_TRUE(tap(lantern->crossBtn()));
    EXPECT_TRUE(picker->viewModel().selectedKeywords.value().isEmpty());
    EXPECT_TRUE(shown(picker->selectedTagView()->helpingLabel()));
    // The picker was opened with a choice, so emptying it is a change worth sending; the button is
    // enabled even though nothing is left.
    EXPECT_TRUE(picker->updateBtn()->isEnabled()) << "a removal enables the update";
    ASSERT_TRUE(tap(picker->updateBtn()));
    EXPECT_TRUE(closed());
    // The cancelled picker reported nothing, so the list holds only the calls of this second one.
    EXPECT_EQ(recorder.calls, (QStringList{"select:[]", "close"}));
}

TEST_F(TagKeywordTest, ChoosingAndUnchoosingReportsTheList)
{
    activate(kCatalogue);
    auto picker = open({});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->genreView()->dataset, (QStringList{"Style", "Light"}));
    EXPECT_EQ(picker->dataset.first(), "oil");
    screenshot(QStringLiteral("tag-picker-empty"), "Keywords");

    ASSERT_TRUE(tap(chip(*picker, "oil")));
    ASSERT_TRUE(tap(chip(*picker, "ink wash")));
    EXPECT_TRUE(chip(*picker, "oil")->isCellSelected);
    EXPECT_EQ(ViewStyling::borderColor(chip(*picker, "oil")->backView()), UIColor::outlineActive());
    EXPECT_FALSE(chip(*picker, "watercolor")->isCellSelected);
    EXPECT_TRUE(picker->addKeywordBtn()->isEnabled());
    EXPECT_TRUE(picker->clearBtn()->isEnabled());
    EXPECT_FALSE(shown(picker->selectedTagView()->helpingLabel()));
    EXPECT_EQ(picker->selectedTagView()->dataset, (QStringList{"oil", "ink wash"}));
    auto* chosenRow = picker->selectedTagView()->tagsCollectionView();
    chosenRow->layoutIfNeeded();
    CollectionViewCell* first = chosenRow->cellForItem(IndexPath::forItem(0));
    CollectionViewCell* second = chosenRow->cellForItem(IndexPath::forItem(1));
    ASSERT_TRUE(first && second);
    // QRect::right() is left + width - 1, hence the extra 1. A chip at 0 with width 40 has its
    // right edge at 39; if the next starts at 43, the gap is 43 - 39 - 1 = 3.
    EXPECT_EQ(second->geometry().left() - first->geometry().right() - 1, 3) << "chosen chips sit 3 apart";
    ASSERT_TRUE(tap(chip(*picker, "ink wash")));
    EXPECT_EQ(picker->viewModel().selectedKeywords.value(), QStringList{"oil"}) << "a second tap unchooses";

    // The strip: tapping a category shows its keywords and underlines it.
    auto* strip = picker->genreView()->genreCollectionView();
    strip->layoutIfNeeded();
    // Index 1 is Light, whose only keyword then replaces the Style chips; "oil" stays chosen
    // although its chip is no longer on show.
    ASSERT_TRUE(tap(strip->cellForItem(IndexPath::forItem(1))));
    EXPECT_EQ(picker->dataset, QStringList{"soft"});
    EXPECT_EQ(picker->genreView()->selectedIndex, 1);
    ASSERT_TRUE(tap(chip(*picker, "soft")));
    screenshot(QStringLiteral("tag-picker-chosen"), "Keywords");

    // Empty lists while it is shown leave the strip and the chips as they are.
    picker->viewModel().tags = QStringList();
    picker->viewModel().keywords = QStringList();
    EXPECT_EQ(picker->genreView()->dataset, (QStringList{"Style", "Light"}));
    EXPECT_EQ(picker->genreView()->selectedIndex, 1);
    EXPECT_EQ(picker->dataset, QStringList{"soft"});
    ASSERT_TRUE(tap(picker->addKeywordBtn()));
    EXPECT_TRUE(closed());
    // The choice is held apart from the keywords on show, so it spans both categories and survives
    // the emptied lists.
    EXPECT_EQ(recorder.calls, (QStringList{"select:[oil,soft]", "close"}));
}

TEST_F(TagKeywordTest, ReopenedWithAChoiceOffersUpdateAndClear)
{
    activate(kCatalogue);
    // Handing in a non-empty choice is what makes the picker offer Update instead of Add.
    auto picker = open({"oil"});
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(shown(picker->addKeywordBtn()));
    EXPECT_TRUE(shown(picker->updateBtn()));
    EXPECT_FALSE(picker->updateBtn()->isEnabled()) << "until the first change";
    EXPECT_TRUE(picker->clearBtn()->isEnabled());
    EXPECT_TRUE(chip(*picker, "oil")->isCellSelected);

    // Removing it in the chosen row unchooses its chip at once.
    auto* row = picker->selectedTagView()->tagsCollectionView();
    row->layoutIfNeeded();
    ASSERT_TRUE(tap(qobject_cast<SelectedTagsCell*>(row->cellForItem(IndexPath::forItem(0)))->crossBtn()));
    EXPECT_FALSE(chip(*picker, "oil")->isCellSelected);
    EXPECT_TRUE(picker->updateBtn()->isEnabled());
    ASSERT_TRUE(tap(picker->cancelBtn()));
    EXPECT_TRUE(closed());
    // The removal had already changed the picker's own choice, but Cancel drops it without telling
    // the delegate.
    EXPECT_TRUE(recorder.calls.isEmpty());

    // Switching category alone enables the update; Clear sends the empty list, then the close.
    picker = open({"oil"});
    auto* strip = picker->genreView()->genreCollectionView();
    strip->layoutIfNeeded();
    ASSERT_TRUE(tap(strip->cellForItem(IndexPath::forItem(1))));
    EXPECT_TRUE(picker->updateBtn()->isEnabled());
    // Clear closes the picker by itself; no tap on Update is needed for the empty list to be sent.
    ASSERT_TRUE(tap(picker->clearBtn()));
    EXPECT_TRUE(closed());
    EXPECT_EQ(recorder.calls, (QStringList{"select:[]", "close"}));
}

TEST_F(TagKeywordTest, NegativePromptPickerOffersTheNegativeTags)
{
    activate(kCatalogue);
    auto picker = open({}, true);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->genreView()->dataset, QStringList{"Flaws"});
    EXPECT_EQ(picker->dataset, (QStringList{"blurry", "extra fingers"}));

    // A negative catalogue that is missing offers nothing rather than the prompt keywords.
    ASSERT_TRUE(tap(picker->cancelBtn()));
    EXPECT_TRUE(closed());
    // This document has prompt keywords but no negative ones, so a fallback to the wrong catalogue
    // would show up as "Style" and "oil".
    activate(R"({"keywords": {"data": [{"name": "Style", "tags": ["oil"]}]}})");
    picker = open({}, true);
    EXPECT_TRUE(picker->genreView()->dataset.isEmpty());
    EXPECT_TRUE(picker->dataset.isEmpty());
}

// The road a person takes: the prompt box's tag button, the real picker, a chip, Add; the box
// keeps the keyword beside its text and tells its screen.
TEST_F(TagKeywordTest, PromptBoxTagButtonOpensThePickerAndTakesTheChoice)
{
    activate(kCatalogue);
    auto host = std::make_shared<PromptHostController>();
    root->present(host, false);
    scope->advance(0);
    // The box is null until the host's view has been loaded, so the pointer is tested before its
    // visibility.
    ASSERT_TRUE(runUntil([&] { return host->box && host->box->isVisible(); }));
    host->box->setPrompt(QStringLiteral("a meadow"));
    // Throws away what setting the prompt has reported, so the check at the end sees only calls
    // made from here on.
    host->recorder.take();
    ASSERT_TRUE(tap(host->box->tagButton()));
    scope->advance(1);
    // A borrowed pointer: the host presents the picker, so it is not used again once Add has been
    // tapped.
    auto* picker = dynamic_cast<TagKeywordsViewController*>(host->presentedViewController());
    ASSERT_NE(picker, nullptr) << "the real picker stands under the identifier";
    ASSERT_TRUE(runUntil([&] { return picker->view()->isVisible(); }));
    ASSERT_TRUE(tap(chip(*picker, "watercolor")));
    ASSERT_TRUE(tap(picker->addKeywordBtn()));
    scope->advance(1);
    // Watches the host rather than calling closed(), because the root goes on presenting the host
    // after the picker has gone.
    EXPECT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    EXPECT_EQ(host->box->text(), "a meadow");
    EXPECT_EQ(host->box->tagCountLabel()->text(), "1");
    // Looks for the one call among those received, so other reports from the box, such as a height
    // change, do not disturb the test.
    EXPECT_TRUE(host->recorder.take().contains("4:[watercolor]"));
}
