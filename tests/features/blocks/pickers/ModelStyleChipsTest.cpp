// The model and style chips of the input screens: titles, invitations and their colours, taps
// to the host, and the picker card's heart.
#include "features/blocks/pickers/HybridModelStyleView.h"
#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <cmath>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Serves as delegate for the chips and for the card, and writes to a single list so that order is
// checked along with content.
struct ChipHost : QObject, ModelStyleViewDelegate, ModelStyleItemCollectionViewCellDelegate {
    QStringList taps;
    void didTapStyleSelection() override { taps << "style"; }
    void didTapModelSelection() override { taps << "model"; }
    void didToggleFavourite(ModelStyleItemCollectionViewCell*, bool isFavourite) override
    {
        taps << (isFavourite ? "heart on" : "heart off");
    }
};

} // namespace

TEST(ModelStyleChips, TheInvitationFollowsTheKindAndTheNameTheHostSets)
{
    struct Case {
        QString title;
        const char* invitation;
    };
    // "model" is matched anywhere in the title and in any case, as "ttiMODELchip" shows; the empty
    // title gets the style invitation.
    const Case cases[] = {{"Model", "Add Model"}, {"ttiMODELchip", "Add Model"}, {"Style", "Add Style"}, {"", "Add Style"}};
    for (const Case& c : cases) {
        HybridModelStyleView chip;
        chip.setComponentTitle(c.title);
        EXPECT_EQ(chip.nameLabel()->text(), c.invitation) << c.title.toStdString();
        EXPECT_EQ(chip.nameLabel()->textColor(), UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    }

    ModelStyleView chips;
    chips.setModelName("Photoreal");
    EXPECT_EQ(chips.modelView()->nameLabel()->text(), "Photoreal");
    EXPECT_EQ(chips.modelView()->nameLabel()->textColor(), UIColor::orNeutral(UIColor::onSurface()));
    chips.setModelName("");
    EXPECT_EQ(chips.modelView()->nameLabel()->text(), "Add Model");
    EXPECT_EQ(chips.modelView()->nameLabel()->textColor(), UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    // An empty name changes what the label shows but not what name() returns, so name() does not
    // tell whether the invitation is on display.
    EXPECT_EQ(chips.modelView()->name(), "Photoreal") << "the invitation leaves the stored name";
    chips.setStyleName("Watercolour");
    EXPECT_EQ(chips.styleView()->nameLabel()->text(), "Watercolour");
    // Naming the chips has not touched the kind title, which is a separate label from the name.
    EXPECT_EQ(chips.modelView()->titleLabel()->text(), "Model");
}

TEST(ModelStyleChips, TapsReachTheHostOnlyWhenThereIsOne)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    // The parent view owns the chips, so they are not deleted here.
    auto* chips = new ModelStyleView(screen->view());
    chips->setGeometry(16, 120, 358, HybridModelStyleView::kHeight);
    chips->show();
    // No delegate is set yet, so this tap must pass without effect; the list checked below shows
    // that it is not kept for a later host either.
    ASSERT_TRUE(KitDriver::tap(chips->modelView()));
    ChipHost host;
    chips->delegate.reset(&host);
    ASSERT_TRUE(KitDriver::tap(chips->styleView()));
    ASSERT_TRUE(KitDriver::tap(chips->modelView()));
    EXPECT_EQ(host.taps, QStringList({"style", "model"}));

    auto* card = new ModelStyleItemCollectionViewCell(screen->view());
    card->setGeometry(16, 200, 130, 130);
    card->show();
    card->configure("", "Photoreal", false, false);
    card->delegate.reset(&host);
    host.taps.clear();
    ASSERT_TRUE(KitDriver::tap(card->favouriteButton()));
    // The host does nothing with the first tap, so "heart off" shows that the card itself keeps
    // the state it toggles.
    ASSERT_TRUE(KitDriver::tap(card->favouriteButton()));
    EXPECT_EQ(host.taps, QStringList({"heart on", "heart off"}));
    card->configure("", "Photoreal", true, true);
    EXPECT_TRUE(card->favouriteButton()->isSelected());
    card->configure("", "", false, false);
    EXPECT_FALSE(card->favouriteButton()->isSelected()) << "a reused card keeps nothing of its last item";
    // isVisibleTo asks whether the frame would show whenever the card does, independent of whether
    // the card is on screen.
    EXPECT_FALSE(card->selectedView()->isVisibleTo(card));
}

TEST(ModelStyleItemCell, TheNameBandStandsOutFromTheSheetInBothLooksBeforeThePictureComes)
{
    KitScope scope;
    ModelStyleItemCollectionViewCell card;
    card.configure("", "Photoreal", false, false);
    // The band is found by its object name, so renaming it in the cell breaks this test.
    auto* band = card.findChild<QWidget*>(QStringLiteral("titleBand"));
    ASSERT_NE(band, nullptr);
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        SCOPED_TRACE(int(style));
        const QColor top = LayerHost::of(band).backLayer().backgroundColor().resolved(style);
        // With no picture loaded, this is taken as the colour that shows through a translucent
        // band.
        const QColor under = UIColor::surfaceContainerHigh()->resolved(style);
        const double a = top.alphaF();
        // Lightness after alpha blending: a black band at alpha 0.5 over a lightness of 0.8 would
        // show as 0.5 * 0 + 0.5 * 0.8 = 0.4.
        const double shown = a * top.lightnessF() + (1 - a) * under.lightnessF();
        // The two bounds pull against each other in the light look: the band must differ from the
        // sheet by more than 0.08 and still stay below 0.5 for the white text.
        EXPECT_GT(std::abs(shown - UIColor::surface()->resolved(style).lightnessF()), 0.08) << "the band melts into the sheet";
        EXPECT_LT(shown, 0.5) << "the white name must stay readable";
    }
}

TEST(Screenshots, ModelStyleChips)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        // A new scope for each look, so that no widget or override is carried from the light
        // picture into the dark one.
        KitScope scope;
        auto screen = std::make_shared<ViewController>();
        scope.window().setOverrideUserInterfaceStyle(style);
        auto* column = new QVBoxLayout(screen->view());
        column->setContentsMargins(16, 80, 16, 16);
        column->setSpacing(16);
        auto* empty = new ModelStyleView(screen->view());
        auto* named = new ModelStyleView(screen->view());
        named->setStyleName("Watercolour");
        // The long name puts the chip's limited width to the test, next to a short name in the
        // same row.
        named->setModelName("Photoreal with a long name");
        column->addWidget(empty);
        column->addWidget(named);
        // The stretch takes up the spare height, so both rows stay at the top at their own size.
        column->addStretch(1);
        scope.show(screen);
        EXPECT_TRUE(Screenshots::keep(&scope.window(), Screenshots::styledName("model-style-chips-%1", style), "Watercolour"));
    }
}
