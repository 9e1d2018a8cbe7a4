/*
 * Checks the empty-state view of the collection and table lists, which fades in when the list has
 * no items and out when it has some, and the icon, title and description view that can be shown
 * there. Fixture builds a list of either kind over SectionCounts, and a test changes the counts,
 * reloads and moves a manual clock to look at the alpha during and after the fade. The same checks
 * run on both list types through templates.
 */
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/EmptyBackgroundConfigurableTableView.h"
#include "ui/views/EmptyItemsCollectionBackgroundView.h"

#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/ImageTint.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Sections with so many items each.
class SectionCounts : public CollectionViewDataSource {
public:
    // An empty list of counts means no sections at all, which is a different state from one
    // section with zero items; the cases cover both.
    int numberOfSections(CollectionView&) override { return int(counts.size()); }
    // value() gives 0 for an index out of range, so asking about a section that is not there does
    // no harm.
    int numberOfItems(CollectionView&, int section) override { return counts.value(section); }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        return view.dequeueReusableCell(QStringLiteral("Cell"), path);
    }
    QList<int> counts;
};

// A list of either kind with an empty-state view installed as the owners install it.
template <typename List>
struct Fixture {
    Fixture()
    {
        // The table is built without arguments, while the collection has to be given its layout.
        if constexpr (std::is_same_v<List, EmptyBackgroundConfigurableTableView>) list = std::make_unique<List>();
        else list = std::make_unique<List>(std::make_unique<FlowLayout>());
        list->registerCell(QStringLiteral("Cell"), [] { return new CollectionViewCell; });
        list->setDataSource(&items);
        list->resize(390, 600);
        list->show();
        install(new QWidget);
    }
    void install(QWidget* view)
    {
        // The same widget goes to the list twice, as the view to fade and as the background that
        // is shown. emptyView has to follow each change, since the replaced widget is deleted and
        // alpha() reads through this pointer.
        emptyView = view;
        if constexpr (std::is_same_v<List, EmptyBackgroundConfigurableTableView>) list->setCustomEmptyTableBackgroundView(view);
        else list->setCustomEmptyBackgroundView(view);
        list->setBackgroundView(view);
    }
    double alpha() const { return ViewAlpha::alpha(emptyView); }

    test::KitScope scope{true}; // animations on, on the manual clock
    SectionCounts items;
    // Declared after items and scope, so it is destroyed before the data source it points to and
    // before the clock its fades run on.
    std::unique_ptr<List> list;
    QWidget* emptyView = nullptr;
};

template <typename List>
void checkFades()
{
    struct Case {
        const char* name;
        double startAlpha;
        QList<int> counts;
        double endAlpha;
    };
    // Each case starts at the opposite end from where it should finish. With equal alphas the two
    // strict checks halfway could not both hold.
    const QList<Case> cases = {
        {"one empty section", 0, {0}, 1},
        {"no sections", 0, {}, 1},
        {"items arrive", 1, {4}, 0},
        {"first section with items, second empty", 1, {3, 0}, 0},
        {"empty section after an empty one", 0, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps a fade or a hidden view from the last one out of the
        // next.
        Fixture<List> f;
        ViewAlpha::setAlpha(f.emptyView, c.startAlpha);
        f.items.counts = c.counts;
        f.list->reloadData();
        // The fade must still be running at 0.08 and be over by 0.17. For "items arrive" the alpha
        // goes from 1 to something between 0 and 1, and then to exactly 0.
        f.scope.advance(0.08);
        EXPECT_GT(f.alpha(), std::min(c.startAlpha, c.endAlpha)) << c.name; // on its way
        EXPECT_LT(f.alpha(), std::max(c.startAlpha, c.endAlpha)) << c.name;
        f.scope.advance(0.09);
        EXPECT_DOUBLE_EQ(f.alpha(), c.endAlpha) << c.name;
        // Faded out, it is gone from what a screen reader reads while the items show.
        EXPECT_EQ(f.emptyView->isHidden(), c.endAlpha == 0) << c.name;
    }
}

} // namespace

TEST(EmptyBackgroundConfigurableCollectionView, FadesItsEmptyStateAfterEachReload)
{
    checkFades<EmptyBackgroundConfigurableCollectionView>();
}

TEST(EmptyBackgroundConfigurableTableView, FadesItsEmptyStateAfterEachReload)
{
    checkFades<EmptyBackgroundConfigurableTableView>();
}

TEST(EmptyBackgroundConfigurableCollectionView, EmptyThenFilledThenEmptyAgain)
{
    Fixture<EmptyBackgroundConfigurableCollectionView> f;
    ViewAlpha::setAlpha(f.emptyView, 0);
    f.items.counts = {0};
    f.list->reloadData();
    f.scope.advance(0.16);
    EXPECT_DOUBLE_EQ(f.alpha(), 1);

    f.items.counts = {2};
    f.list->reloadData();
    f.scope.advance(0.16);
    EXPECT_DOUBLE_EQ(f.alpha(), 0);
    EXPECT_EQ(f.list->visibleCells().size(), 2);

    // Emptied before a fade out ends, the later fade decides and the text stays shown.
    f.items.counts = {0};
    // Starts a fade in and at once replaces it with a fade out, which is then overtaken 0.05 later
    // by the last reload.
    f.list->reloadData();
    f.items.counts = {2};
    f.list->reloadData();
    f.scope.advance(0.05);
    f.items.counts = {0};
    f.list->reloadData();
    // Long enough for the overtaken fade out to have reached its end as well. If that end still
    // hid the view, the two checks below would catch it.
    f.scope.advance(0.3);
    EXPECT_DOUBLE_EQ(f.alpha(), 1);
    EXPECT_FALSE(f.emptyView->isHidden());
    f.items.counts = {2};
    f.list->reloadData();
    f.scope.advance(0.16);

    // A new view (the pickers make one per tab) fades from its own alpha; the old one is gone.
    QPointer<QWidget> old = f.emptyView;
    f.install(new QWidget);
    // Starting halfway shows that the fade works on the new view from whatever alpha it has, with
    // nothing carried over from the old one.
    ViewAlpha::setAlpha(f.emptyView, 0.5);
    f.items.counts = {0};
    f.list->reloadData();
    EXPECT_TRUE(old.isNull());
    f.scope.advance(0.16);
    EXPECT_DOUBLE_EQ(f.alpha(), 1);
}

TEST(EmptyBackgroundConfigurableTableView, DeletingTheLastRowsThroughThePlainListFadesItIn)
{
    Fixture<EmptyBackgroundConfigurableTableView> f;
    ViewAlpha::setAlpha(f.emptyView, 0);
    f.items.counts = {0};
    // The call goes through the base type, so the fade has to happen even for a caller that knows
    // nothing of the table's own class.
    CollectionView& plain = *f.list;
    // The counts are already zero and the test itself never calls reloadData, so the fade must be
    // set off by the deletion.
    plain.deleteItems({IndexPath::forRow(0)});
    f.scope.advance(0.16);
    EXPECT_DOUBLE_EQ(f.alpha(), 1);
}

TEST(EmptyBackgroundConfigurableCollectionView, WithoutAnEmptyStateViewOnlyTheReloadHappens)
{
    Fixture<EmptyBackgroundConfigurableCollectionView> f;
    auto* background = new QWidget;
    // With no view to fade, the list must leave the plain background alone. The test reads the
    // alpha of background directly, because emptyView still points to the widget that was
    // replaced.
    f.list->setCustomEmptyBackgroundView(nullptr);
    f.list->setBackgroundView(background);
    ViewAlpha::setAlpha(background, 0.3);
    f.items.counts = {0};
    f.list->reloadData();
    f.scope.advance(1);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(background), 0.3);
    // One section matches the count set just before, so the reload itself did go through.
    EXPECT_EQ(f.list->numberOfSections(), 1);
}

TEST(EmptyItemsCollectionBackgroundView, ShowsExactlyWhatItIsGiven)
{
    QImage heart(24, 24, QImage::Format_ARGB32_Premultiplied);
    heart.fill(Qt::red);
    const Image icon(heart);
    struct Case {
        bool icon, title, description;
    };
    const QList<Case> cases = {{false, true, false}, {true, true, true}, {true, false, false}, {false, false, true}, {false, false, false}};
    for (const Case& c : cases) {
        EmptyItemsCollectionBackgroundView view;
        // Filled completely first, so that the second call has old content to keep or replace. On
        // a new view, an absent value could not be told from one that was cleared.
        view.configure(icon, QStringLiteral("Old title"), QStringLiteral("Old description"));
        view.configure(c.icon ? std::optional<Image>(icon) : std::nullopt,
                       c.title ? std::optional<QString>(QStringLiteral("Nothing Here")) : std::nullopt,
                       c.description ? std::optional<QString>(QStringLiteral("Tap heart icon to add styles in favourites."))
                                     : std::nullopt);
        // Names the failing case by its three flags: "010" is the one with only a title.
        const auto label = [&] { return QString("%1%2%3").arg(c.icon).arg(c.title).arg(c.description).toStdString(); };
        EXPECT_EQ(view.iconImageView()->isHidden(), !c.icon) << label();
        EXPECT_EQ(view.titleLabel()->isHidden(), !c.title) << label();
        EXPECT_EQ(view.descriptionLabel()->isHidden(), !c.description) << label();
        // An absent value leaves the old content in place, hidden.
        EXPECT_EQ(view.titleLabel()->text(), c.title ? "Nothing Here" : "Old title") << label();
        EXPECT_EQ(view.descriptionLabel()->text(),
                  c.description ? "Tap heart icon to add styles in favourites." : "Old description") << label();
        EXPECT_EQ(view.iconImageView()->image(), icon) << label();
    }
}

TEST(EmptyItemsCollectionBackgroundView, Screenshot)
{
    const Image heart = ImageAssets::named(QStringLiteral("heartSelectedWhite"));
    // Stops here if the asset is not found, as there would be no bitmap to tint.
    ASSERT_FALSE(heart.isNull());
    const QColor tint = UIColor::surfaceContainerHigh().value_or(Color(Qt::lightGray)).resolved(UserInterfaceStyle::Light);
    EmptyItemsCollectionBackgroundView view;
    view.configure(Image(ImageTint::tinted(heart.bitmap(), tint)), QStringLiteral("Nothing in Favourites"),
                   QStringLiteral("Tap heart icon to add styles in favourites."));
    // Makes the widget fill itself with the palette's window colour, so the picture has the
    // surface colour behind the texts.
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, UIColor::surface().value_or(Color(Qt::white)).resolved(&view));
    // palette() gave a copy, so the changed colour counts only once it is set back.
    view.setPalette(palette);
    view.resize(390, 320);
    view.show();
    EXPECT_TRUE(test::Screenshots::keep(&view, QStringLiteral("EmptyItemsCollectionBackgroundView"), "Nothing in Favourites"));
}

