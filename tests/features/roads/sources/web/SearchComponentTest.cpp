#include "features/roads/sources/web/KeywordCell.h"
#include "platform/kit/views/Label.h"
#include "tests/features/roads/sources/web/WebSourceFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RecordingOwner : public SearchComponentDelegate {
public:
    QStringList events;
    void searchDidSubmit(const QString& text) override { events << "submit:" + text; }
    void searchTextDidChange(const QString& text) override { events << "change:" + text; }
    void searchDidClear() override { events << "clear"; }
};

// A bare screen holding one search component, so that it can take focus in the window.
class BarScreen : public ViewController {
public:
    SearchComponent* bar = nullptr;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        auto* column = new QVBoxLayout(root);
        bar = new SearchComponent(root);
        column->addWidget(bar);
        column->addStretch(1);
        setView(root);
    }
};

} // namespace

TEST(SearchComponentTest, FieldChipsAndClearTellTheOwner)
{
    KitScope scope;
    auto screen = std::make_shared<BarScreen>();
    scope.show(screen);
    activate(scope);
    RecordingOwner owner;
    SearchComponent* bar = screen->bar;
    bar->setDelegate(&owner);
    auto* field = bar->searchField();

    // No keywords: the strip takes no height.
    bar->reloadTags();
    EXPECT_EQ(bar->tagCollectionView()->sizeHint().height(), 0);
    bar->setTags({"sea", "mountains"});
    bar->reloadTags();
    EXPECT_GT(bar->tagCollectionView()->sizeHint().height(), 0);

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(KitDriver::typeText(field, "a"));
    EXPECT_TRUE(bar->clearBtn()->isVisible());
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_FALSE(bar->clearBtn()->isVisible());
    EXPECT_EQ(owner.events, QStringList({"submit:", "change:a", "change:"}));

    // A chip while editing: its keyword in the field, submitted, keyboard gone, strip hidden.
    owner.events.clear();
    field->setFocus();
    ASSERT_TRUE(KitDriver::tapItem(bar->tagCollectionView(), IndexPath::forItem(1)));
    EXPECT_EQ(field->text(), "mountains");
    EXPECT_EQ(owner.events, QStringList({"submit:mountains"}));
    EXPECT_TRUE(bar->clearBtn()->isVisible());
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(bar->tagCollectionView()->isVisible());

    ASSERT_TRUE(KitDriver::tap(bar->clearBtn()));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(bar->tagCollectionView()->isVisible());
    EXPECT_FALSE(bar->clearBtn()->isVisible());
    EXPECT_EQ(owner.events.last(), "clear");

    // Keywords from outside are shown as plain text.
    bar->setTags({"<img src=\"file:///x\"> <b>bold</b>"});
    bar->reloadTags();
    bar->tagCollectionView()->layoutIfNeeded();
    auto* chip = qobject_cast<KeywordCell*>(bar->tagCollectionView()->cellForItem(IndexPath::forItem(0)));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->keywordLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(chip->keywordLabel()->text(), bar->tags().first());
}

// Return submits and leaves the field with the keys, so the search can be refined at once; the
// strip of keywords makes room for the results.
TEST(SearchComponentTest, ReturnKeepsTheFieldFocusedForARefinedSearch)
{
    KitScope scope;
    auto screen = std::make_shared<BarScreen>();
    scope.show(screen);
    activate(scope);
    RecordingOwner owner;
    SearchComponent* bar = screen->bar;
    bar->setDelegate(&owner);
    bar->setTags({"sea", "mountains"});
    bar->reloadTags();
    auto* field = bar->searchField();

    ASSERT_TRUE(KitDriver::typeText(field, "lighthouse"));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(bar->tagCollectionView()->isVisible());
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_S));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    EXPECT_EQ(owner.events.filter("submit:"), QStringList({"submit:lighthouse", "submit:lighthouses"}));
    EXPECT_TRUE(field->hasFocus());
}
