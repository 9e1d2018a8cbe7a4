// The model and style pickers against the stand-in's catalogues and asset host: tabs, search,
// empty states, thumbnails, hearts per feature, the reference-image confirmation, and what the
// host hears once the picker has closed.
#include "data/storage/DatabaseConfiguration.h"
#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/pickers/ModelStylePickerScreens.h"
#include "features/blocks/pickers/ModelStyleThumbnail.h"
#include "features/blocks/pickers/NoStyleCell.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableModelSelectionViewModel.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewModel.h"
#include "features/blocks/controls/UnclipModelUpdateViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "tests/features/blocks/pickers/PickerFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/style/UIColor.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/EmptyItemsCollectionBackgroundView.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <QFile>

#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Values are positions in the tab bar. The enum is unscoped so that a Tab converts to the index
// selectTab takes.
enum Tab { All = 0, Popular = 1, Favourites = 2 };

// Opens either picker with the fixture's host as its delegate and reads or drives it through the
// common base controller. The tests therefore see what the grid shows, not what a view model
// holds, unless they ask for that directly.
class ModelStylePickerTest : public PickerFixture {
protected:
    std::shared_ptr<SearchableModelSelectionViewController> openModels(FeatureType feature, std::optional<qint64> selected = {},
                                                                       bool unclip = false)
    {
        std::optional<Model> model;
        if (selected) {
            // Only the id is filled in, so the picker has to recognise the host's selection by id
            // and not by name or by other fields.
            model = Model();
            model->id = selected;
        }
        auto picker = SearchableModelSelectionViewController::instantiate(feature, model, unclip, host.get());
        present(picker);
        return picker;
    }

    std::shared_ptr<SearchableStyleSelectionViewController> openStyles(FeatureType feature, std::optional<qint64> selected = {})
    {
        std::optional<Style> style;
        // Tests whether an id was given, not its value: id 0 still makes a Style, which the
        // no-style test depends on.
        if (selected) {
            style = Style();
            style->id = *selected;
        }
        auto picker = SearchableStyleSelectionViewController::instantiate(feature, style, host.get());
        present(picker);
        return picker;
    }

    // The names on the cards the grid shows, in order ("-" for a nameless card, "[no style]").
    static QStringList shown(ModelStyleSelectionBaseViewController& picker)
    {
        CollectionView* grid = picker.itemsCollectionView();
        grid->layoutIfNeeded();
        QStringList names;
        for (int i = 0; i < grid->numberOfItems(0); ++i) {
            const IndexPath path = IndexPath::forItem(i);
            // A collection view keeps cells just for the visible part, so each item is scrolled
            // into view and laid out before its cell is asked for. The grid is left scrolled to
            // the last item.
            grid->scrollToItem(path, CollectionView::ScrollPosition::Top, false);
            grid->layoutIfNeeded();
            CollectionViewCell* cell = grid->cellForItem(path);
            // qobject_cast gives null for a null cell as well, so a missing cell and one of an
            // unexpected type both end as "?" instead of crashing.
            if (auto* card = qobject_cast<ModelStyleItemCollectionViewCell*>(cell))
                names << (card->titleLabel()->text().isEmpty() ? QStringLiteral("-") : card->titleLabel()->text());
            else if (qobject_cast<NoStyleCell*>(cell)) names << QStringLiteral("[no style]");
            else names << QStringLiteral("?");
        }
        return names;
    }

    // Scrolls the item into view and returns its card, or null where the cell is of another type,
    // such as the no-style card. Cells are reused, so the tests look a card up again after the
    // grid has changed instead of keeping the pointer.
    static ModelStyleItemCollectionViewCell* card(ModelStyleSelectionBaseViewController& picker, int item)
    {
        CollectionView* grid = picker.itemsCollectionView();
        grid->scrollToItem(IndexPath::forItem(item), CollectionView::ScrollPosition::Top, false);
        grid->layoutIfNeeded();
        return qobject_cast<ModelStyleItemCollectionViewCell*>(grid->cellForItem(IndexPath::forItem(item)));
    }

    static QStringList emptyState(ModelStyleSelectionBaseViewController& picker)
    {
        // Reads the background view whether or not there are cards in front of it, so a test can
        // check the text a tab has ready while its grid is full.
        auto* view = qobject_cast<EmptyItemsCollectionBackgroundView*>(picker.itemsCollectionView()->backgroundView());
        if (!view) return {QStringLiteral("none")};
        return {view->iconImageView()->image().isNull() ? QStringLiteral("no icon") : QStringLiteral("icon"),
                view->titleLabel()->text(), view->descriptionLabel()->text()};
    }

    static void selectTab(ModelStyleSelectionBaseViewController& picker, Tab tab)
    {
        picker.tabsCollectionComponentView()->selectTab(tab);
    }

    static void search(ModelStyleSelectionBaseViewController& picker, const QString& text)
    {
        SearchExpandableComponentView* header = picker.searchExpandableView();
        // A fatal assertion leaves this helper but not the calling test, so a failed tap shows up
        // there as further failures.
        if (!header->isExpanded()) ASSERT_TRUE(KitDriver::tap(header->searchButton()));
        header->searchField()->setText(text);
        // The text is set from code, so the editing handler is called by hand to make the picker
        // search. An empty text goes the same way and still refreshes the list.
        header->editingDidChangeInSearchField();
    }

    // Toggles rather than sets: a second call on the same card clears its heart.
    static void heart(ModelStyleSelectionBaseViewController& picker, int item)
    {
        ModelStyleItemCollectionViewCell* cell = card(picker, item);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(KitDriver::tap(cell->favouriteButton()));
    }
};

} // namespace

TEST_F(ModelStylePickerTest, TabsSearchAndEmptyStatesOfTheModelPicker)
{
    auto picker = openModels(FeatureType::textToImage, 2);
    EXPECT_EQ(picker->searchExpandableView()->titleLabel()->text(), "Select Model");
    // Index 1 is Popular.
    EXPECT_EQ(picker->tabsCollectionComponentView()->selectedDataIndex(), 1);
    EXPECT_EQ(shown(*picker), QStringList({"Photoreal", "Anime Ink", "Sketch Pro"})) << "opens on Popular";
    EXPECT_EQ(emptyState(*picker), QStringList({"no icon", "Nothing Here", ""}));
    EXPECT_FALSE(card(*picker, 0)->selectedView()->isVisibleTo(card(*picker, 0)));
    // Id 2 belongs to Anime Ink, which sits at position 1 of the Popular tab.
    EXPECT_TRUE(card(*picker, 1)->selectedView()->isVisibleTo(card(*picker, 1))) << "the host's model is framed";
    EXPECT_EQ(picker->itemsCollectionView()->layoutAttributesForItem(IndexPath::forItem(0))->frame.size(), QSizeF(130, 130));

    selectTab(*picker, All);
    EXPECT_EQ(shown(*picker), QStringList({"Photoreal", "Anime Ink", "Sketch Pro", "-", "Photo Lite"}));

    struct Case {
        const char* text;
        QStringList names;
    };
    // Surrounding white space is dropped and case ignored: "  PHOTO \n" searches as "photo" and
    // matches Photoreal and Photo Lite. Blank text filters nothing, and the nameless card turns up
    // only then.
    const Case cases[] = {
        {"   ", {"Photoreal", "Anime Ink", "Sketch Pro", "-", "Photo Lite"}},
        {"  PHOTO \n", {"Photoreal", "Photo Lite"}},
        {"ink", {"Anime Ink"}},
        {"zebra", {}},
    };
    for (const Case& c : cases) {
        search(*picker, c.text);
        EXPECT_EQ(shown(*picker), c.names) << c.text;
    }
    EXPECT_EQ(emptyState(*picker), QStringList({"no icon", "Nothing Here", ""})) << "a search leaves the empty state";

    search(*picker, "photo");
    selectTab(*picker, Popular);
    // Photo Lite matches too but is in All and not in Popular, so the search and the tab both
    // narrow the list.
    EXPECT_EQ(shown(*picker), QStringList({"Photoreal"})) << "the search holds across tabs";
    selectTab(*picker, Favourites);
    EXPECT_EQ(shown(*picker), QStringList());
    const QStringList nothingInFavourites{"icon", "Nothing in Favourites", "Tap heart icon to add styles in favourites."};
    EXPECT_EQ(emptyState(*picker), nothingInFavourites) << "a search leaves the tab's empty state as it is";
    // Empty, unmatched and matching texts are tried in turn, since the empty state must follow the
    // tab and not the search; the change to All below swaps it.
    search(*picker, "");
    EXPECT_EQ(emptyState(*picker), nothingInFavourites);
    search(*picker, "zebra");
    EXPECT_EQ(emptyState(*picker), nothingInFavourites);
    search(*picker, "photo");
    selectTab(*picker, All);
    EXPECT_EQ(emptyState(*picker), QStringList({"no icon", "Nothing Here", ""}));

    // Cancelling the search reports the empty text.
    ASSERT_TRUE(KitDriver::tap(picker->searchExpandableView()->searchFieldCancelButton()));
    // Five is the whole All tab: "photo" no longer filters, and the tab has stayed where it was.
    EXPECT_EQ(shown(*picker).size(), 5);

    // This is the other cancel button: it closes the picker, while the one in the search field
    // just ends the search.
    ASSERT_TRUE(KitDriver::tap(picker->searchExpandableView()->topLeadingCancelButton()));
    ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    EXPECT_TRUE(host->events.isEmpty()) << "closing tells the host nothing";
}

TEST_F(ModelStylePickerTest, ThumbnailsComeOnlyFromTheAssetHost)
{
    auto picker = openModels(FeatureType::textToImage);
    selectTab(*picker, All);
    const QString base = server.assetsBaseUrl();
    EXPECT_EQ(card(*picker, 0)->imageAddress().toString(), base + "models/photoreal.png");
    EXPECT_TRUE(card(*picker, 3)->imageAddress().isEmpty()) << "a path that leaves the asset folder is not asked for";
    // The card is looked up anew on each turn of the wait, which also keeps it scrolled into view
    // while its picture loads.
    ASSERT_TRUE(runUntil([&] { return !card(*picker, 0)->itemBackgroundImageView()->image().isNull(); }));
    // The colour of a known pixel shows that this is the served picture and not some placeholder.
    EXPECT_EQ(card(*picker, 0)->itemBackgroundImageView()->image().bitmap().pixelColor(10, 10), QColor(70, 120, 200));
    // A missing picture leaves the card's placeholder.
    ASSERT_TRUE(runUntil([&] {
        // Waits until the server has seen the request, since before that a null image would prove
        // nothing about a missing picture.
        const QList<standin::Record> records = server.records();
        return std::any_of(records.begin(), records.end(),
                           [](const standin::Record& r) { return r.path.endsWith("models/missing.png"); });
    }));
    // The server records a request before the loader has dealt with the answer, so the loader is
    // drained as well before the image is checked.
    ASSERT_TRUE(runUntil([] { return ImageLoader::shared().pendingCount() == 0; }));
    runPending();
    EXPECT_TRUE(card(*picker, 2)->itemBackgroundImageView()->image().isNull());

    struct Case {
        const char* base;
        const char* path;
        const char* address;
    };
    // Paths are judged after their dots are resolved: x/../a.png stays in the folder and becomes
    // assets/a.png, while x/../../a.png climbs out of it and gets no address. An @ in the path
    // stays part of the path and does not change the host. A file base or one that is no address
    // yields nothing, and a full address given as the path does not replace a missing base.
    const Case cases[] = {
        {"https://cdn.example.com/assets/", "models/a.png", "https://cdn.example.com/assets/models/a.png"},
        {"https://cdn.example.com/assets/", "", "https://cdn.example.com/assets/"},
        {"https://cdn.example.com/assets/", "../private/a.png", ""},
        {"https://cdn.example.com/assets/", "x/../../a.png", ""},
        {"https://cdn.example.com/assets/", "x/../a.png", "https://cdn.example.com/assets/a.png"},
        {"https://cdn.example.com/assets", "/../a.png", ""},
        {"https://cdn.example.com/assets/", "@evil.example/a.png", "https://cdn.example.com/assets/@evil.example/a.png"},
        {"file:///srv/assets/", "a.png", ""},
        {"", "https://evil.example/a.png", ""},
        {"not an address", "a.png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelStyleThumbnail::address(c.base, c.path).toString(), c.address) << c.base << " + " << c.path;
}

TEST_F(ModelStylePickerTest, HeartsAreKeptPerFeatureNewestFirst)
{
    {
        auto picker = openModels(FeatureType::textToImage);
        selectTab(*picker, All);
        // Hearts are set in the order 4, 0, so the newest-first list shows them reversed.
        heart(*picker, 4); // Photo Lite
        heart(*picker, 0); // Photoreal
        EXPECT_TRUE(card(*picker, 0)->favouriteButton()->isSelected());
        selectTab(*picker, Favourites);
        EXPECT_EQ(shown(*picker), QStringList({"Photoreal", "Photo Lite"})) << "newest first";
        // Position 0 now means Photoreal in the Favourites tab, not the first card of All.
        // Clearing it updates the heart without rebuilding the list, so positions hold until a
        // search or a tab change.
        heart(*picker, 0);
        EXPECT_EQ(shown(*picker), QStringList({"Photoreal", "Photo Lite"})) << "a cleared heart leaves its card in place";
        EXPECT_FALSE(card(*picker, 0)->favouriteButton()->isSelected()) << "with an empty heart";
        EXPECT_TRUE(card(*picker, 1)->favouriteButton()->isSelected());
        // The text was empty already; the search event itself rebuilds the list and drops the
        // cleared card.
        search(*picker, "");
        EXPECT_EQ(shown(*picker), QStringList({"Photo Lite"})) << "until the next search";
        heart(*picker, 0);
        EXPECT_EQ(shown(*picker), QStringList({"Photo Lite"}));
        // Leaving the tab and coming back is the second way to rebuild the list.
        selectTab(*picker, All);
        selectTab(*picker, Favourites);
        EXPECT_EQ(shown(*picker), QStringList()) << "or the next tab change";
        EXPECT_EQ(emptyState(*picker), QStringList({"icon", "Nothing in Favourites", "Tap heart icon to add styles in favourites."}));
        selectTab(*picker, All);
        // Leaves one favourite stored for the next block, which opens a new picker to read it.
        heart(*picker, 4); // Photo Lite again
        picker->dismiss(false);
    }
    {
        auto picker = openModels(FeatureType::textToImage);
        selectTab(*picker, Favourites);
        EXPECT_EQ(shown(*picker), QStringList({"Photo Lite"})) << "kept in the database";
        picker->dismiss(false);
    }
    {
        auto picker = openModels(FeatureType::remix);
        // Remix has its own catalogue, so the grid differs from text-to-image before favourites
        // come into it.
        EXPECT_EQ(shown(*picker), QStringList({"Remix Photoreal"}));
        selectTab(*picker, Favourites);
        EXPECT_EQ(shown(*picker), QStringList()) << "text-to-image favourites are not remix favourites";
        picker->dismiss(false);
    }
    {
        auto picker = openStyles(FeatureType::remix);
        // Hearted under remix so that the text-to-image picker opened next can show that styles
        // are kept apart by feature too.
        heart(*picker, 0); // Oil Paint
        picker->dismiss(false);
        auto tti = openStyles(FeatureType::textToImage);
        selectTab(*tti, Favourites);
        EXPECT_EQ(shown(*tti), QStringList());
        selectTab(*tti, All);
        heart(*tti, 2); // Neon Nights
        selectTab(*tti, Favourites);
        EXPECT_EQ(shown(*tti), QStringList({"Neon Nights"}));
        // This field is not the id the pickers select by, which is 13 for Neon Nights in the
        // no-style test; finding 113 shows that more than the id was saved.
        EXPECT_EQ(tti->viewModel->favouriteStyles().first().style_id, 113) << "stored whole";
        heart(*tti, 0);
        EXPECT_EQ(shown(*tti), QStringList({"Neon Nights"})) << "the style picker keeps a cleared card too";
        EXPECT_FALSE(card(*tti, 0)->favouriteButton()->isSelected());
        // The view model's favourites are empty at once while the card is still on display, so the
        // grid and this list may differ until the next rebuild.
        EXPECT_TRUE(tti->viewModel->favouriteStyles().isEmpty());
        search(*tti, "neon");
        EXPECT_EQ(shown(*tti), QStringList()) << "the next search drops it";
        search(*tti, "");
        selectTab(*tti, All);
        // Sets the heart again after the search and tab change have removed the card, to show that
        // a cleared style can be added back.
        heart(*tti, 2);
        selectTab(*tti, Favourites);
        tti->dismiss(false);
    }
    {
        auto picker = openModels(FeatureType::inPainting);
        // A feature without a catalogue still opens a working picker; its tabs are simply empty.
        EXPECT_EQ(shown(*picker), QStringList()) << "no catalogue for inpainting";
        selectTab(*picker, All);
        EXPECT_EQ(shown(*picker), QStringList());
    }
}

TEST_F(ModelStylePickerTest, ADatabaseThatCannotBeOpenedLosesNothingAndEndsNothing)
{
    // A plain file takes the name the database path needs as a directory, so blocked/default.db
    // cannot be created or opened.
    QFile blocker(dir.path(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DatabaseConfiguration::install(dir.path(QStringLiteral("blocked/default.db")));

    auto picker = openModels(FeatureType::textToImage);
    selectTab(*picker, All);
    // Opening the picker may have logged messages already; clearing them ties the diagnostic
    // checked below to the heart tap.
    diagnostics.clear();
    heart(*picker, 0);
    // The tap alone does not decide the look of the heart: when storing fails, it stays empty.
    EXPECT_FALSE(card(*picker, 0)->favouriteButton()->isSelected()) << "the heart shows what is stored";
    EXPECT_TRUE(diagnostics.filter("From Func toggleFavourite").size() >= 1) << diagnostics.join('\n').toStdString();
    selectTab(*picker, Favourites);
    EXPECT_EQ(shown(*picker), QStringList());
    // The picker is still on top, so the failure has neither closed it nor put another screen over
    // it.
    EXPECT_EQ(KitDriver::topMost(&scope->window()), picker.get());
}

TEST_F(ModelStylePickerTest, AModelThatCannotUseTheReferenceImageAsksFirst)
{
    // Without a reference image, a model that cannot use one is chosen at once, after the close.
    auto plain = openModels(FeatureType::textToImage, 1, false);
    // Position 1 is Anime Ink with id 2. It is the same model that raises the question below, so
    // the unclip argument makes the difference.
    ASSERT_TRUE(KitDriver::tapItem(plain->itemsCollectionView(), IndexPath::forItem(1)));
    ASSERT_TRUE(runUntil([&] { return !host->events.isEmpty(); }));
    EXPECT_EQ(host->events, QStringList({"model 2"}));
    host->events.clear();

    auto picker = openModels(FeatureType::textToImage, 1, true);
    ASSERT_TRUE(KitDriver::tapItem(picker->itemsCollectionView(), IndexPath::forItem(1))); // Anime Ink, unclip false
    // A picker that is closing would also stop being topmost, so the presented controller is
    // required too; together they mean that the sheet is up.
    ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope->window()) != picker.get() && picker->presentedViewController(); }));
    // The tapped model is parked here while the sheet asks, because the host must not hear of it
    // before the answer.
    EXPECT_EQ(picker->selectionModelHolderForUnclipRemovalConfirmation->id, 2);
    auto* sheet = dynamic_cast<UnclipModelUpdateViewController*>(picker->presentedViewController());
    ASSERT_NE(sheet, nullptr);

    ASSERT_TRUE(KitDriver::tap(sheet->keepModelView()));
    ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope->window()) == picker.get(); }));
    // Lets a second pass before the check, so that an event sent late would still be caught.
    scope->pass(1.0);
    EXPECT_TRUE(host->events.isEmpty()) << "keeping the model chooses nothing";

    ASSERT_TRUE(KitDriver::tapItem(picker->itemsCollectionView(), IndexPath::forItem(1)));
    ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope->window()) != picker.get() && picker->presentedViewController(); }));
    // Fetched again because the first sheet has closed; the old pointer must not be used for this
    // one.
    sheet = dynamic_cast<UnclipModelUpdateViewController*>(picker->presentedViewController());
    ASSERT_TRUE(KitDriver::tap(sheet->updateModelView()));
    // Waits for both events, since stopping at the first could miss the model. The reference image
    // is removed before the new model is delivered, and a host may depend on that order.
    ASSERT_TRUE(runUntil([&] { return host->events.size() == 2; }));
    EXPECT_EQ(host->events, QStringList({"remove reference", "model 2"})) << "both after the picker has closed";
    host->events.clear();

    // A model whose flag is absent is chosen at once even with a reference image.
    auto again = openModels(FeatureType::textToImage, 1, true);
    // Sketch Pro has id 3. With Anime Ink this covers two states of the flag: false asks first,
    // absent is treated as able to use the image.
    ASSERT_TRUE(KitDriver::tapItem(again->itemsCollectionView(), IndexPath::forItem(2))); // Sketch Pro
    ASSERT_TRUE(runUntil([&] { return !host->events.isEmpty(); }));
    EXPECT_EQ(host->events, QStringList({"model 3"}));
}

TEST_F(ModelStylePickerTest, TheStylePickerDrawsNoStyleAsItsOwnCardAndDeliversIt)
{
    // Id 0 is the no-style entry, so the host's selection here is "no style" and not the lack of a
    // selection.
    auto picker = openStyles(FeatureType::textToImage, 0);
    EXPECT_EQ(picker->searchExpandableView()->titleLabel()->text(), "Select Style");
    EXPECT_EQ(shown(*picker), QStringList({"[no style]", "Watercolour", "Neon Nights"}));
    auto* none = qobject_cast<NoStyleCell*>(picker->itemsCollectionView()->cellForItem(IndexPath::forItem(0)));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->noStyleLabel()->textColor(), UIColor::orNeutral(UIColor::primary())) << "selected look for id 0";
    search(*picker, "water");
    // The no-style card takes part in the search like the others, so a text it does not match
    // hides it.
    EXPECT_EQ(shown(*picker), QStringList({"Watercolour"}));
    search(*picker, "");
    ASSERT_TRUE(KitDriver::tapItem(picker->itemsCollectionView(), IndexPath::forItem(0)));
    ASSERT_TRUE(runUntil([&] { return !host->events.isEmpty(); }));
    // Choosing no style reaches the host as a style with id 0, not as silence or an empty value.
    EXPECT_EQ(host->events, QStringList({"style 0"}));
    host->events.clear();

    auto other = openStyles(FeatureType::textToImage, 13);
    // The same card with another style selected, to check that its highlight follows the selection
    // and is not fixed.
    auto* plain = qobject_cast<NoStyleCell*>(other->itemsCollectionView()->cellForItem(IndexPath::forItem(0)));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->noStyleLabel()->textColor(), UIColor::orNeutral(UIColor::onSurface()));
    // Id 13 is Neon Nights at position 2; position 1, tapped next, is Watercolour with id 12.
    EXPECT_TRUE(card(*other, 2)->selectedView()->isVisibleTo(card(*other, 2)));
    ASSERT_TRUE(KitDriver::tapItem(other->itemsCollectionView(), IndexPath::forItem(1)));
    ASSERT_TRUE(runUntil([&] { return !host->events.isEmpty(); }));
    EXPECT_EQ(host->events, QStringList({"style 12"}));
}

TEST_F(ModelStylePickerTest, EscapeClosesAnOpenSearchFirstAndThenThePicker)
{
    struct Case {
        const char* name;
        // Returns the base controller, so one loop body serves both pickers; each is opened inside
        // its own pass.
        std::function<std::shared_ptr<ModelStyleSelectionBaseViewController>()> open;
        QString typed;
        // The number of cards on the opening tab; for styles it includes the no-style card.
        int all;
    };
    const Case cases[] = {
        {"models", [&] { return openModels(FeatureType::textToImage); }, "ink", 3},
        {"styles", [&] { return openStyles(FeatureType::textToImage); }, "water", 3},
    };
    // Qt gives keyboard focus to widgets of the active window, so the hasFocus checks below would
    // fail without this.
    scope->activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picker = c.open();
        SearchExpandableComponentView* header = picker->searchExpandableView();
        ASSERT_TRUE(KitDriver::tap(header->searchButton()));
        ASSERT_TRUE(header->isExpanded());
        ASSERT_TRUE(header->searchField()->hasFocus());
        // Typed as key presses, unlike the search helper, so the field's own change event has to
        // start the search.
        ASSERT_TRUE(KitDriver::typeText(header->searchField(), c.typed));
        ASSERT_EQ(shown(*picker).size(), 1);

        ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Escape));
        // Gives the collapse time to finish before the header and the focus are checked.
        scope->advance(1);
        EXPECT_EQ(host->presentedViewController(), picker.get()) << "the picker stays";
        EXPECT_FALSE(header->isExpanded());
        EXPECT_EQ(header->searchField()->text(), "");
        EXPECT_EQ(shown(*picker).size(), c.all) << "the grid shows every card of its tab again";
        EXPECT_TRUE(header->searchButton()->hasFocus()) << "the keys go back to the search button";

        // With the search closed and the focus back on its button, the same key now reaches the
        // picker itself.
        ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Escape));
        ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    }
    EXPECT_TRUE(host->events.isEmpty());
}

TEST_F(ModelStylePickerTest, ThePickersAreRegisteredForTheInputScreens)
{
    registerModelStylePickerScreens();
    auto models = Storyboard(SearchableModelSelectionViewController::storyboardName)
                      .instantiate<SearchableModelSelectionViewController>(SearchableModelSelectionViewController::storyboardIdentifier);
    auto styles = Storyboard(SearchableStyleSelectionViewController::storyboardName)
                      .instantiate<SearchableStyleSelectionViewController>(SearchableStyleSelectionViewController::storyboardIdentifier);
    ASSERT_NE(models, nullptr);
    ASSERT_NE(styles, nullptr);
    // A picker made through the storyboard arrives without a feature, selection or delegate. setup
    // supplies them, and does so before the picker is presented and loads its list.
    models->setup(FeatureType::remix, std::nullopt, false, host.get());
    present(models);
    EXPECT_EQ(shown(*models), QStringList({"Remix Photoreal"}));
    ASSERT_TRUE(KitDriver::tapItem(models->itemsCollectionView(), IndexPath::forItem(0)));
    ASSERT_TRUE(runUntil([&] { return !host->events.isEmpty(); }));
    // Id 21 comes from the remix catalogue, so the feature given to setup was used and the
    // delegate is connected.
    EXPECT_EQ(host->events, QStringList({"model 21"}));
}

TEST_F(ModelStylePickerTest, Screenshots)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        const QString look = style == UserInterfaceStyle::Dark ? "dark" : "light";
        scope->window().setOverrideUserInterfaceStyle(style);
        // Uneven insets, 47 at the top and 34 at the bottom, make the layout keep clear of both
        // edges in the pictures.
        scope->window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        auto shoot = [&](const QString& name) {
            // Queued work is finished first so that the picture does not catch the screen half
            // updated.
            runPending();
            EXPECT_TRUE(Screenshots::keep(&scope->window(), name + "-" + look,
                                          name.startsWith("model") ? "Select Model" : "Select Style"));
        };
        auto waitForThumbs = [&](ModelStyleSelectionBaseViewController& picker, QList<int> items) {
            EXPECT_TRUE(runUntil([&] {
                // card() returns null for a no-style cell and the result is used unchecked, so the
                // list must name picture cards only.
                return std::all_of(items.begin(), items.end(),
                                   [&](int i) { return !card(picker, i)->itemBackgroundImageView()->image().isNull(); });
            }));
        };

        auto models = openModels(FeatureType::textToImage, 1, true);
        selectTab(*models, All);
        heart(*models, 1);
        // Cards 2 and 3 are left out: one has a missing picture and the other no address, so
        // waiting for them would never succeed.
        waitForThumbs(*models, {0, 1, 4});
        shoot("model-picker-all");
        selectTab(*models, Favourites);
        // Clears the heart set on Anime Ink, whose card stays for the next picture. It also
        // empties the stored favourites, so the dark pass starts like the light one; otherwise its
        // heart tap would clear instead of set.
        heart(*models, 0);
        shoot("model-picker-favourites-cleared-heart");
        // Favourites is selected a second time to have the list rebuilt without the cleared card.
        selectTab(*models, Favourites);
        shoot("model-picker-favourites-empty");
        selectTab(*models, All);
        ASSERT_TRUE(KitDriver::tapItem(models->itemsCollectionView(), IndexPath::forItem(1)));
        ASSERT_TRUE(runUntil([&] { return KitDriver::topMost(&scope->window()) != models.get() && models->presentedViewController(); }));
        shoot("model-picker-reference-confirmation");
        // Dismissing from the host closes the picker and the sheet above it in one step.
        host->dismiss(false);
        ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));

        auto styles = openStyles(FeatureType::textToImage, 12);
        selectTab(*styles, All);
        // Position 0 is the no-style card, which has no thumbnail to wait for.
        waitForThumbs(*styles, {1, 2, 3});
        shoot("style-picker-all");
        search(*styles, "neon");
        shoot("style-picker-search");
        styles->dismiss(false);
        ASSERT_TRUE(runUntil([&] { return host->presentedViewController() == nullptr; }));
    }
}
