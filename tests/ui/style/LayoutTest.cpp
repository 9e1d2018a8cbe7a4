/*
 * Checks the layout and effect helpers on real widgets: pins that hold a view to its superview,
 * aspect fitting, the walk through subviews, the loader overlay, alpha and its animations, nib
 * content and scroll views. Layout tests set a size, call the helper and compare the geometry.
 * Animation tests create a KitScope first and move time on with its advance(), so nothing waits in
 * real time. The diagnostics sink and the nib factories outlive a single test, so a test that sets
 * one also takes it out.
 */
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/support/KitScope.h"
#include "ui/style/LoaderOverlay.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"
#include "ui/style/ViewLayout.h"
#include "ui/style/ViewNib.h"
#include "ui/style/ViewPins.h"
#include "ui/style/ViewTree.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace ornivel {
namespace {

TEST(Pinning, EdgesFollowTheContainerInsideTheirInsets)
{
    QWidget container; // shown: hidden widgets get their resizes only when shown
    container.resize(200, 100);
    container.show();
    auto* view = new QWidget(&container);
    pinToSuperview(view, QMarginsF(2, 1, 4, 3)); // left, top, right, bottom
    // The width is 200 - 2 - 4 = 194 and the height 100 - 1 - 3 = 96. A container grown by 100 x
    // 50 passes all of it on to the view.
    EXPECT_EQ(view->geometry(), QRect(2, 1, 194, 96));
    container.resize(300, 150);
    EXPECT_EQ(view->geometry(), QRect(2, 1, 294, 146));

    // The rules stay findable by attribute, and a changed constant moves the view.
    ViewPins& pins = ViewPins::of(view);
    // The trailing inset of 4 is kept as an offset from the container's trailing edge, hence the
    // minus sign.
    EXPECT_EQ(pins.constant(PinAttribute::Trailing), -4);
    ASSERT_TRUE(pins.setConstant(PinAttribute::Leading, 10));
    // Only the leading edge moves: the trailing one stays at 296, so the width shrinks from 294 to
    // 286.
    EXPECT_EQ(view->geometry(), QRect(10, 1, 286, 146));

    QWidget host;
    host.resize(120, 80);
    auto* inset = new QWidget;
    // The view comes without a parent and is made a child of the host, which then owns it. An
    // inset of 8 on each side leaves 120 - 16 = 104 by 80 - 16 = 64.
    addAndPin(inset, &host, 8);
    EXPECT_EQ(inset->parentWidget(), &host);
    EXPECT_EQ(inset->geometry(), QRect(8, 8, 104, 64));

    QWidget orphan;
    // With no superview there is nothing to pin to: the view is handed back and no rules are kept
    // for it. The check uses find because it can answer null, while of returns a reference.
    EXPECT_EQ(pinToSuperview(&orphan), &orphan);
    EXPECT_EQ(ViewPins::find(&orphan), nullptr);
}

TEST(Pinning, SizeAndCentreAndDeactivatingOwnRules)
{
    QWidget container;
    container.resize(390, 844);
    auto* box = new QWidget(&container);
    // The helpers return the view they are given, so calls can be nested. The centred origin is
    // (390 - 100) / 2 = 145 and (844 - 40) / 2 = 402.
    centerInSuperview(constrainSize(box, 100, 40));
    EXPECT_EQ(box->geometry(), QRect(145, 402, 100, 40));

    auto* child = new QWidget(box);
    pinToSuperview(child);
    // Only rules that concern the box alone, such as its width, are dropped. Its centring and the
    // pins of its child each tie two views together and must survive.
    deactivateOwnConstraints(box);
    ViewPins& pins = ViewPins::of(box);
    EXPECT_FALSE(pins.has(PinAttribute::Width));
    EXPECT_TRUE(pins.has(PinAttribute::CenterX)); // held by the superview in spirit: it ties two views
    EXPECT_FALSE(ViewPins::of(child).isEmpty());
}

TEST(AspectFit, LargestRectOfTheRatioCentredInTheContainer)
{
    struct Case {
        QSizeF container;
        double ratio;
        QRect expected;
    };
    // The ratio is width divided by height. For 300 x 600 and ratio 2 the width is the limit: 300
    // by 150, with its top at (600 - 150) / 2 = 225. For 600 x 300 and ratio 1 the height is the
    // limit, which leaves 150 on the left.
    const Case cases[] = {
        {{300, 600}, 1, {0, 150, 300, 300}},
        {{300, 600}, 2, {0, 225, 300, 150}},
        {{600, 300}, 1, {150, 0, 300, 300}},
    };
    for (const auto& c : cases) {
        QWidget container;
        container.resize(c.container.toSize());
        auto* holder = new QWidget(&container);
        // The holder covers the container from its origin, so the image's geometry, given in the
        // holder's coordinates, can be compared with container coordinates.
        holder->setGeometry(container.rect());
        auto* image = new QWidget(holder); // a descendant, one level down
        aspectFitInside(image, &container, c.ratio);
        EXPECT_EQ(image->geometry(), c.expected) << c.ratio;
    }

    QStringList lines;
    Diagnostics::setSink([&](const QString& line) { lines << line; });
    QWidget empty;
    // A width of zero is enough for the container to be refused, although its height is 600.
    empty.resize(0, 600);
    auto* image = new QWidget(&empty);
    aspectFitInside(image, &empty, 1);
    QWidget sized;
    sized.resize(100, 100);
    auto* other = new QWidget(&sized);
    aspectFitInside(other, &sized, 0); // no ratio: refused, not divided by
    Diagnostics::setSink({});
    EXPECT_EQ(ViewPins::find(image), nullptr);
    EXPECT_EQ(ViewPins::find(other), nullptr);
    // One line for each refused call. The ASSERT comes before the first line is read by index.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("From Func aspectFitInside(_:atRatio:): Zero frame of container"));
}

TEST(ViewTree, DescendantsListEachViewsSubviewsThenTheirs)
{
    EXPECT_TRUE(recursiveSubviews({}).isEmpty());
    QWidget lone;
    EXPECT_TRUE(recursiveSubviews({&lone}).isEmpty());

    QWidget a;
    auto* b = new QWidget(&a);
    auto* c = new QWidget(&a);
    auto* d = new QWidget(b);
    // The starting view is not in its own list. A walk that went down into b before finishing the
    // children of a would give b, d, c.
    EXPECT_EQ(recursiveSubviews({&a}), (QList<QWidget*>{b, c, d}));
}

TEST(LoaderOverlay, CoversTheViewAndBlocksItUntilHidden)
{
    QWidget view;
    view.resize(390, 844);
    auto* field = new QLineEdit(&view);
    // The field exists before the overlay is shown, so its disabled state below shows that the
    // overlay reaches views already there.
    QWidget* overlay = LoaderOverlay::show(&view);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 390, 844));
    EXPECT_EQ(LoaderOverlay::tag(overlay), LoaderOverlay::loaderOverlayTag);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(overlay), 0.8);
    auto* indicator = overlay->findChild<QWidget*>();
    ASSERT_NE(indicator, nullptr);
    // Half of 250 is 125, so the origin is 195 - 125 = 70 and 422 - 125 = 297.
    EXPECT_EQ(indicator->geometry(), QRect(70, 297, 250, 250)); // centred at (195, 422)
    EXPECT_FALSE(field->isEnabled());

    // The result says whether there was an overlay to take away, so the second call below answers
    // false.
    EXPECT_TRUE(LoaderOverlay::hide(&view));
    EXPECT_EQ(LoaderOverlay::find(&view), nullptr);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_FALSE(LoaderOverlay::hide(&view));
}

TEST(Fades, ReachTheirEndAtOnceWithAnimationsOff)
{
    test::KitScope scope;
    QWidget view;
    bool done = false;
    // With no delay the fade has ended and called back before fadeOut returns, so the flag can be
    // read on the next line without moving the clock.
    ViewAnimations::fadeOut(&view, 0.3, 0, [&](bool finished) { done = finished; });
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&view), 0.0);
    ViewAnimations::fadeIn(&view, 0.3, 0.5);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&view), 0.0); // the delay still waits on the clock
    scope.advance(0.5);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&view), 1.0);
    // At full alpha no graphics effect may stay behind on the view.
    EXPECT_EQ(view.graphicsEffect(), nullptr);
}

TEST(ViewAlpha, AnImageViewPaintsItselfAtItsAlphaAsAnEffectWould)
{
    QWidget parent;
    parent.resize(20, 20);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto* view = new ImageView(Image(red), &parent);
    view->setContentMode(ContentMode::ScaleToFill);
    view->resize(20, 20);
    // The setups add up, as all cases use the same view: the blue background of the second case is
    // still there in the third.
    struct Case {
        const char* label;
        std::function<void()> setUp;
        bool effect;
    } cases[] = {
        {"the picture alone", [] {}, false},
        {"over a background of its own", [&] { view->setBackgroundColor(Color(Qt::blue)); }, false},
        {"with a subview", [&] { new QWidget(view); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.setUp();
        ViewAlpha::setAlpha(view, 0.5);
        EXPECT_EQ(view->graphicsEffect() != nullptr, c.effect);
        EXPECT_DOUBLE_EQ(ViewAlpha::alpha(view), 0.5);
        const QColor shown = parent.grab().toImage().pixelColor(10, 10);
        // Red at half over white gives (255, 128, 128). Were the blue background and the picture
        // blended one after the other, it would come to about (191, 64, 128). The tolerance of 2
        // allows for rounding.
        EXPECT_NEAR(shown.red(), 255, 2);
        EXPECT_NEAR(shown.green(), 128, 2) << "the whole view at half, nothing of what is under the picture";
        EXPECT_NEAR(shown.blue(), 128, 2);
        ViewAlpha::setAlpha(view, 1.0);
        EXPECT_EQ(view->graphicsEffect(), nullptr);
        // At full alpha nothing is blended, so the colour is compared exactly.
        EXPECT_EQ(parent.grab().toImage().pixelColor(10, 10), QColor(Qt::red));
    }
}

TEST(Flashing, CyclesOpacityUntilStopped)
{
    test::KitScope scope(true);
    QWidget view;
    // Flashing rests while a view is off screen, so it has to be shown for its alpha to move.
    view.show();
    ViewAnimations::startFlashing(&view, 0.8f);
    EXPECT_TRUE(ViewAnimations::isFlashing(&view));
    const struct {
        double advance;
        double alpha;
    } steps[] = {{0.4, 0.75}, {0.4, 0.5}, {0.8, 1.0}, {0.8, 0.5}, {0.8, 1.0}, {0.8, 0.5}};
    // The duration covers one way, from 1.0 down to 0.5 or back. After 0.4 of 0.8 seconds the
    // alpha is halfway at 0.75, after 0.8 it is 0.5, and after 1.6 it is 1.0 again.
    for (const auto& step : steps) {
        scope.advance(step.advance);
        EXPECT_NEAR(ViewAlpha::alpha(&view), step.alpha, 0.03);
    }
    ViewAnimations::stopFlashing(&view);
    EXPECT_FALSE(ViewAnimations::isFlashing(&view));
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&view), 1.0);
    // More time passes to show that no frame left over from the flashing changes the alpha after
    // the stop.
    scope.advance(2);
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(&view), 1.0);
}

TEST(Flashing, FlashingViewsShareOneFrameAndRestOffScreen)
{
    test::KitScope scope(true);
    QWidget grid;
    QList<QWidget*> cells;
    for (int i = 0; i < 3; ++i) cells << new QWidget(&grid);
    grid.show();
    for (QWidget* cell : cells) ViewAnimations::startFlashing(cell, 1.0f);
    EXPECT_EQ(scope.clock().pendingCount(), 1u) << "one frame however many views flash";
    scope.advance(0.5);
    for (QWidget* cell : cells) EXPECT_NEAR(ViewAlpha::alpha(cell), 0.75, 0.03);

    // Off screen nothing runs; back on screen each view goes on from where its cycle stands.
    grid.hide();
    // Time moves on a little so that the frame already asked for can run out. The count is read
    // only after that.
    scope.advance(0.1);
    EXPECT_EQ(scope.clock().pendingCount(), 0u);
    scope.advance(0.4);
    grid.show();
    // The cycle kept counting while hidden: 0.5 + 0.1 + 0.4 seconds is one full way down, so the
    // alpha is 0.5 as soon as the grid is shown, before the clock moves again.
    EXPECT_NEAR(ViewAlpha::alpha(cells[0]), 0.5, 0.03);
    EXPECT_EQ(scope.clock().pendingCount(), 1u);
    scope.advance(1.0);
    EXPECT_NEAR(ViewAlpha::alpha(cells[1]), 1.0, 0.03);

    for (QWidget* cell : cells) ViewAnimations::stopFlashing(cell);
    scope.advance(0.1);
    EXPECT_EQ(scope.clock().pendingCount(), 0u) << "a still screen asks for no frames";
    for (QWidget* cell : cells) EXPECT_EQ(cell->graphicsEffect(), nullptr);
}

TEST(Nibs, ContentFillsTheReceiverAndAMissingNibLeavesItEmpty)
{
    // The factory is registered under a name and makes the content as a child of the owner it is
    // handed, so the receiver owns what is loaded.
    Nib::registerFactory(QStringLiteral("StyleTestContent"), [](QWidget* owner) {
        auto* content = new QLabel(QStringLiteral("content"), owner);
        content->setObjectName(QStringLiteral("content"));
        return content;
    });
    QWidget receiver;
    receiver.resize(160, 90);
    QWidget* content = loadContentFromNib(&receiver, QStringLiteral("StyleTestContent"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parentWidget(), &receiver);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 160, 90));

    QWidget empty;
    // An unknown name must leave no half-built child behind in the receiver.
    EXPECT_EQ(loadContentFromNib(&empty, QStringLiteral("NoSuchNib")), nullptr);
    EXPECT_TRUE(empty.children().isEmpty());

    EXPECT_EQ(nibNameOf(ScrollView::staticMetaObject), QStringLiteral("ScrollView"));
    EXPECT_EQ(loadFromNib<ScrollView>(), nullptr); // no such nib registered
    // The registration would otherwise last beyond this test.
    Nib::unregisterFactory(QStringLiteral("StyleTestContent"));
}

TEST(ScrollViews, FillTheReceiverAndKeepTheFixedSide)
{
    QWidget receiver;
    receiver.resize(300, 120);
    auto* content = new QWidget;
    content->setMinimumWidth(900);
    ScrollView* scroll = addScrollView(&receiver, Qt::Horizontal, content);
    receiver.show();
    EXPECT_EQ(scroll->geometry(), QRect(0, 0, 300, 120));
    EXPECT_EQ(scroll->contentView(), content);
    // The height is compared with the viewport, not with the receiver's 120, since the viewport is
    // the room the scroll view really leaves for its content.
    EXPECT_EQ(content->height(), scroll->viewport()->height());
    // The free side follows the content's minimum width of 900 and is not squeezed into the
    // receiver's 300.
    EXPECT_GE(content->width(), 900);
}

} // namespace
} // namespace ornivel
