// Buttons with special image placement, the capsule, the toast, the check box and the text field.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/controls/ControlHost.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/ButtonIconRight.h"
#include "ui/controls/CancelButton.h"
#include "ui/controls/CapsuledView.h"
#include "ui/controls/DesignableUITextField.h"
#include "ui/controls/ImageCell.h"
#include "ui/controls/Toast.h"
#include "ui/controls/UnderlineTitle.h"
#include "ui/controls/VerticalButton.h"
#include "ui/controls/WrappedLabelView.h"
#include "ui/controls/checkBoxView.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// The side counts as layout units in the checks below: square(24) is expected to add 24 to a
// button's height.
Image square(int side, QColor colour = Qt::black)
{
    QImage bitmap(side, side, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(colour);
    return Image(bitmap);
}

// Protected placement made reachable for the checks.
template <typename B>
struct Placement : B {
    using B::B;
    // The base is a template parameter, so this-> is required for the compiler to look for the
    // placement methods there; a bare imageRect would not be found.
    QRectF image(const QRectF& content) const { return this->imageRect(content); }
    QRectF title(const QRectF& content) const { return this->titleRect(content); }
};
} // namespace

// The static intrinsicSize is checked first with plain numbers, then the button's own sizeHint
// must agree with it. The first case is max(40, 24) = 40 wide and 15 + 24 + 20 = 59 high.
TEST(VerticalButton, StacksImageOverTitleWithThePaddingBetween)
{
    // Padding 20, a 24 x 24 image and a 40 x 15 title.
    EXPECT_EQ(VerticalButton::intrinsicSize(QSizeF(40, 15), QSizeF(24, 24), 20), QSize(40, 59));
    // Fractions round up and the wider part decides: max(10.2, 24) gives 24, and 15.5 + 24 + 20 =
    // 59.5 becomes 60. Rounding down would cut the title.
    EXPECT_EQ(VerticalButton::intrinsicSize(QSizeF(10.2, 15.5), QSizeF(24, 24), 20), QSize(24, 60));

    VerticalButton button("Tools");
    button.setImage(square(24));
    const QSizeF title = button.titleFittingSize();
    EXPECT_EQ(button.sizeHint(), VerticalButton::intrinsicSize(title, QSizeF(24, 24), 20));
    button.setPadding(4);
    // A new padding must reach the size hint without the image or title being set again.
    EXPECT_EQ(button.sizeHint().height(), int(std::ceil(title.height() + 24 + 4)));

    const QRectF content(0, 0, 100, 100);
    const QRectF image = button.imageRect(content);
    const QRectF text = button.titleRect(content);
    EXPECT_DOUBLE_EQ(image.center().x(), 50);
    EXPECT_DOUBLE_EQ(text.center().x(), 50);
    // These are QRectF, whose bottom is top plus height, so the gap is the padding of 4 with no
    // one-off correction.
    EXPECT_DOUBLE_EQ(text.top(), image.bottom() + 4);

    // Without an image it is a plain button.
    VerticalButton plain("Tools");
    EXPECT_EQ(plain.sizeHint(), Button("Tools").sizeHint());
}

// Both classes get the same title, content and image, and the plain button serves as the ruler, so
// no font measure has to be written into the test.
TEST(ButtonIconRight, PutsTheImageAfterTheTitleAndWithoutOneIsAPlainButton)
{
    const QRectF content(0, 0, 200, 40);
    Placement<ButtonIconRight> right("Model");
    Placement<Button> plain("Model");
    EXPECT_EQ(right.title(content), plain.title(content));
    EXPECT_TRUE(right.image(content).isEmpty());

    right.setImage(square(16));
    plain.setImage(square(16));
    // The pair as a whole keeps its span and only the order swaps: the title starts where the
    // plain button's image starts, and the image ends where the plain title ends.
    EXPECT_DOUBLE_EQ(right.title(content).left(), plain.image(content).left());
    EXPECT_DOUBLE_EQ(right.image(content).right(), plain.title(content).right());
    // Strictly less, so some gap must remain between title and image.
    EXPECT_LT(right.title(content).right(), right.image(content).left());
}

TEST(SmallViews, CancelButtonAndUnderlinedTitle)
{
    CancelButton cancel;
    EXPECT_EQ(cancel.title(), "Cancel");
    // Read before underlining, so the check below also shows that pressing the underlined button
    // does not change its colour.
    const Color colour = cancel.titleColor();
    underlineTitle(&cancel);
    EXPECT_TRUE(cancel.font().underline());
    EXPECT_EQ(cancel.titleColor(ControlState::Highlighted), colour);

    // With no title there is nothing to underline, and the button's font must stay as it was.
    Button untitled;
    underlineTitle(&untitled);
    EXPECT_FALSE(untitled.font().underline());
}

TEST(SmallViews, CapsuleCornerRadiusFollowsItsHeight)
{
    KitScope scope;
    CapsuledView capsule;
    capsule.resize(100, 40);
    // Qt holds back the resize event of a hidden widget until it is shown, so the capsule has to
    // be visible before its radius is read.
    capsule.show();
    EXPECT_DOUBLE_EQ(capsule.cornerRadius(), 20);
    capsule.resize(100, 60);
    // Half the height again, 60 / 2 = 30, which shows that the radius is worked out anew on a
    // resize and not just once.
    EXPECT_DOUBLE_EQ(capsule.cornerRadius(), 30);
}

TEST(Toast, FadesInStaysForItsDurationFadesOutAndRemovesItself)
{
    KitScope scope(true);
    QWidget* screen = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout*) { screen = view; }));
    // The QPointer turns null when the toast is deleted, which is how the last check sees that it
    // removed itself.
    QPointer<WrappedLabelView> toast =
        Toast::showToast(screen, "Saved to Photos", Color(Qt::white), QFont(), Color(Qt::black), 2);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->padding(), QMargins(4, 8, 4, 8));
    // QRect::bottom() is top + height - 1, hence the + 1 to get the real lower edge, 20 above the
    // screen's bottom.
    EXPECT_EQ(toast->geometry().bottom() + 1, screen->height() - 20);
    EXPECT_EQ(toast->geometry().center().x(), screen->rect().center().x());

    struct Moment {
        double at;
        double alpha;
    };
    double now = 0;
    // Times count from the showing, and the clock is moved by the differences: 0, 0.3, 0.7 and
    // 1.3. The toast is opaque at 0.3 and still so at 2.3, which is the 0.3 fade plus the duration
    // of 2.
    for (const Moment m : {Moment{0.0, 0.0}, Moment{0.3, 1.0}, Moment{1.0, 1.0}, Moment{2.3, 1.0}}) {
        scope.advance(m.at - now);
        now = m.at;
        ASSERT_TRUE(toast) << m.at;
        EXPECT_NEAR(ViewAlpha::alpha(toast), m.alpha, 1e-9) << m.at;
    }
    // At 2.4 the fade out is half way, so the alpha lies strictly between its two ends.
    scope.advance(0.1);
    EXPECT_GT(ViewAlpha::alpha(toast), 0.0);
    EXPECT_LT(ViewAlpha::alpha(toast), 1.0);
    // The clock passes 2.5 by a hair, so rounding in the added steps cannot leave the fade just
    // short of its end.
    scope.advance(0.1 + 1e-6);
    // A widget released with deleteLater lives until its DeferredDelete event is delivered, and no
    // event loop runs here to do that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(toast);
}

TEST(Toast, ALongMessageStaysTwelvePointsInsideEachSide)
{
    // The wanted width of 500 is cut to 390 - 2 * 12 = 366, while the height of 30 is kept.
    const QRect frame = Toast::frameFor(QSize(500, 30), QSize(390, 844));
    EXPECT_EQ(frame, QRect(12, 844 - 20 - 30, 366, 30));
}

TEST(CheckBoxView, TapsOnlyTellTheDelegateAndTheTitleIsLocalised)
{
    // The box does not change its own state on a tap; this delegate does it, as an owner would.
    struct Recorder : checkBoxDelegate {
        int taps = 0;
        void didTapCheckBox(checkBoxView* view) override
        {
            ++taps;
            view->setIsSelected(!view->isSelected());
        }
    };
    KitScope scope;
    checkBoxView* box = nullptr;
    scope.show(std::make_shared<ControlHost>([&](QWidget* view, QVBoxLayout* layout) {
        box = new checkBoxView(view);
        layout->addWidget(box);
    }));
    box->setLocalizedText("Cancel");
    EXPECT_EQ(box->titleLabel()->text(), "Cancel");
    // Kept from before the taps, to be compared with the picture of the selected state at the end.
    const Image idle = box->checkBoxImage()->image();
    EXPECT_FALSE(idle.isNull());

    ASSERT_TRUE(KitDriver::tap(box));
    // Without a delegate the tap is accepted but nothing toggles.
    EXPECT_FALSE(box->isSelected());
    Recorder recorder;
    box->setDelegate(&recorder);
    ASSERT_TRUE(KitDriver::tap(box));
    EXPECT_EQ(recorder.taps, 1);
    EXPECT_TRUE(box->isSelected());
    EXPECT_FALSE(box->checkBoxImage()->image() == idle);
}

TEST(DesignableUITextField, LeftImageAndPaddingPlaceTheTextAndLeftView)
{
    DesignableUITextField field;
    field.resize(300, 40);
    const QRectF bounds(0, 0, 300, 40);
    EXPECT_FALSE(field.showsLeftView());
    EXPECT_EQ(field.textRect(bounds), bounds);

    field.setLeftImage(square(20));
    ASSERT_TRUE(field.showsLeftView());
    ImageView* left = field.leftView();
    // The left view is 50 wide whatever the padding, and is centred in height: (40 - 20) / 2 = 10.
    EXPECT_EQ(field.leftViewRect(bounds), QRectF(0, 10, 50, 20));
    EXPECT_EQ(field.textMargins().left(), 50);

    // Padding moves both at the next layout and keeps the same left view.
    field.setLeftPadding(8);
    EXPECT_EQ(field.leftView(), left);
    EXPECT_EQ(field.leftViewRect(bounds), QRectF(8, 10, 50, 20));
    // Padding and left view add up: 8 + 50 = 58. The text margins must follow the same sum.
    EXPECT_EQ(field.textRect(bounds).left(), 58);
    EXPECT_EQ(field.textMargins().left(), 58);

    field.setColor(Color(Qt::red));
    EXPECT_EQ(field.placeholderColor(), Color(Qt::red));
    field.setLeftImage(std::nullopt);
    EXPECT_FALSE(field.showsLeftView());
    // Removing the image takes away its 50 but leaves the padding of 8.
    EXPECT_EQ(field.textMargins().left(), 8);
}

TEST(ImageCell, ShowsTheLoadedPictureFittedAndForgetsItOnReuse)
{
    auto* cell = new ImageCell;
    // The completion is made while the cell lives and is called again after its deletion, so it
    // must notice by itself that the cell has gone.
    auto completion = ImageCell::completionFor(cell);
    completion(square(1000), std::nullopt);
    // The 1000 x 1000 picture is scaled down to 250 x 250 before the cell keeps it.
    EXPECT_EQ(cell->imageView()->image().size(), QSizeF(250, 250));
    cell->prepareForReuse();
    EXPECT_TRUE(cell->imageView()->image().isNull());
    delete cell;
    completion(square(10), QString("late")); // the cell is gone: nothing happens
}
