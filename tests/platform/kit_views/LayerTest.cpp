/*
 * Checks layers by painting them into an image and reading single pixels, and checks their
 * animations by comparing the value shown with the value set. The small builders at the top make
 * an image, a filled rectangle or a stroked line, and the sample points are chosen to lie clearly
 * inside or outside the expected shape. The animation tests use a fixture that moves time forward
 * by hand, so a value can be read in the middle of a run. An animation changes what value is
 * presented, not the value that was set, and its completion tells whether it ran to its end.
 */
#include "platform/kit/base/Animation.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "tests/support/KitScope.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ornivel;

namespace {

QImage render(const Layer& layer, const QSize& size = QSize(100, 100))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared first; the tests rely on untouched
    // pixels having an alpha of 0.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    layer.render(painter, UserInterfaceStyle::Light);
    // Ended by hand so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

// The image stores colours multiplied by their alpha, and pixel() hands them out that way.
// Dividing the alpha out again makes half-transparent blue, stored as (0, 0, 128) with alpha 128,
// compare as full blue. fromRgba() keeps the alpha, which the QColor constructor for a QRgb would
// drop.
QColor at(const QImage& image, int x, int y)
{
    return QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
}

// Takes a frame of any proportions; the shadow test passes one of 60 by 40.
std::shared_ptr<Layer> square(const QRectF& frame, const QColor& color)
{
    auto layer = std::make_shared<Layer>();
    layer->setFrame(frame);
    layer->setBackgroundColor(color);
    return layer;
}

// A horizontal line through the middle at y = 50. The stroke spreads half its width to each side,
// so a width of 10 covers y from 45 to 55 and a sample at y = 50 is well inside.
std::shared_ptr<ShapeLayer> line(double width)
{
    auto shape = std::make_shared<ShapeLayer>();
    shape->setFrame(QRectF(0, 0, 100, 100));
    QPainterPath path(QPointF(0, 50));
    path.lineTo(100, 50);
    shape->setPath(path);
    shape->setFillColor(Color());
    shape->setStrokeColor(Qt::black);
    shape->setLineWidth(width);
    return shape;
}

class AnimatedLayerTest : public ::testing::Test {
protected:
    void advance(double s) { scope.advance(s); }

    test::KitScope scope{true};
};

} // namespace

TEST(Layer, CornersBordersAndClippingToTheRoundedBounds)
{
    auto layer = square(QRectF(0, 0, 100, 100), Qt::red);
    // The first radius belongs to the top left corner. Its circle has the centre (30, 30), and the
    // point (3, 3) is about 38 away from it, beyond the radius of 30. The other corners stay
    // square, so (98, 2) lies in the 4 points of border.
    layer->setCornerRadii(CornerRadii{30, 0, 0, 0});
    layer->setBorderWidth(4);
    layer->setBorderColor(Qt::green);
    QImage image = render(*layer);
    EXPECT_EQ(at(image, 3, 3).alpha(), 0);       // outside the round corner
    EXPECT_EQ(at(image, 98, 2), QColor(Qt::green)); // the border runs inside the bounds
    EXPECT_EQ(at(image, 50, 50), QColor(Qt::red));

    // A sublayer pokes out of its superlayer unless the superlayer masks to its bounds.
    auto child = square(QRectF(-10, -10, 120, 120), Qt::blue);
    layer->setBorderWidth(0);
    layer->addSublayer(child);
    EXPECT_EQ(at(render(*layer, QSize(100, 100)), 3, 3), QColor(Qt::blue));
    layer->setMasksToBounds(true);
    EXPECT_EQ(at(render(*layer), 3, 3).alpha(), 0);
    EXPECT_EQ(at(render(*layer), 50, 50), QColor(Qt::blue));
}

TEST(Layer, StrokeEndDashesAndCaps)
{
    auto shape = line(10);
    // Half of the 100 points are drawn, from x = 0 to 50, so 25 is painted and 75 is not.
    shape->setStrokeEnd(0.5);
    QImage image = render(*shape);
    EXPECT_EQ(at(image, 25, 50).alpha(), 255);
    EXPECT_EQ(at(image, 75, 50).alpha(), 0);

    shape->setStrokeEnd(1);
    // Dash lengths are in points. A QPen counts them in pen widths, which for this line of width
    // 10 would make the first dash 100 points long and paint x = 15 as well.
    shape->setLineDashPattern({10, 10});
    image = render(*shape);
    EXPECT_EQ(at(image, 5, 50).alpha(), 255);
    EXPECT_EQ(at(image, 15, 50).alpha(), 0);
    EXPECT_EQ(at(image, 25, 50).alpha(), 255);

    // A round cap reaches half the width past the end; a butt cap stops there.
    auto capped = line(20);
    QPainterPath shorter(QPointF(20, 50));
    shorter.lineTo(60, 50);
    capped->setPath(shorter);
    // The line ends at x = 60 and is 20 wide, so a round cap reaches x = 70. The sample at 65 lies
    // between the two ends, and is empty here because a butt cap is the default.
    EXPECT_EQ(at(render(*capped), 65, 50).alpha(), 0);
    capped->setLineCap(ShapeLayer::LineCap::Round);
    EXPECT_EQ(at(render(*capped), 65, 50).alpha(), 255);
}

TEST(Layer, TrimmedPathFollowsTheLength)
{
    QPainterPath path(QPointF(0, 0));
    path.lineTo(100, 0);
    path.lineTo(100, 100);
    // The path is 200 long. A quarter is 50, on the first side at (50, 0); three quarters are 150,
    // which is 50 past the corner at (100, 50).
    const QPainterPath part = ShapeLayer::trimmed(path, 0.25, 0.75);
    EXPECT_EQ(QPointF(part.elementAt(0)), QPointF(50, 0));
    EXPECT_EQ(part.currentPosition(), QPointF(100, 50));
    // A start after the end gives an empty path; the two are not swapped.
    EXPECT_TRUE(ShapeLayer::trimmed(path, 0.6, 0.4).isEmpty());
}

TEST(Layer, LinearGradientRunsFromStartToEnd)
{
    auto gradient = std::make_shared<GradientLayer>();
    gradient->setFrame(QRectF(0, 0, 100, 100));
    gradient->setColors({Color(Qt::red), Color(Qt::blue)});
    const QImage image = render(*gradient);
    EXPECT_GT(at(image, 50, 0).red(), 240);
    EXPECT_GT(at(image, 50, 99).blue(), 240);
    EXPECT_NEAR(at(image, 50, 50).red(), 127, 6);

    // Start and end are fractions of the layer's size. The gradient now runs from left to right,
    // so the top right corner is blue, where the default from top to bottom had red.
    gradient->setStartPoint(QPointF(0, 0.5));
    gradient->setEndPoint(QPointF(1, 0.5));
    EXPECT_GT(at(render(*gradient), 99, 0).blue(), 240);
}

TEST(Layer, ShadowMaskAndGroupOpacity)
{
    auto card = square(QRectF(20, 20, 60, 40), Qt::white);
    card->setShadowOpacity(1);
    card->setShadowRadius(0);
    // The card covers y from 20 to 60 and its shadow 30 to 70. With a radius of 0 the shadow has a
    // sharp edge, so y = 65 is pure shadow and y = 75 is empty.
    card->setShadowOffset(QPointF(0, 10));
    card->setShadowColor(Qt::black);
    QImage image = render(*card);
    EXPECT_EQ(at(image, 50, 65), QColor(Qt::black)); // below the card, inside the shadow
    EXPECT_EQ(at(image, 50, 40), QColor(Qt::white)); // the card over its own shadow
    EXPECT_EQ(at(image, 50, 75).alpha(), 0);

    auto disc = std::make_shared<ShapeLayer>();
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 100, 100));
    disc->setFrame(QRectF(0, 0, 100, 100));
    disc->setPath(circle);
    auto masked = square(QRectF(0, 0, 100, 100), Qt::red);
    // The mask lets the layer show where the disc is painted. The point (3, 3) is about 66 from
    // the centre of the disc, outside its radius of 50.
    masked->setMask(disc);
    image = render(*masked);
    EXPECT_EQ(at(image, 3, 3).alpha(), 0);
    EXPECT_EQ(at(image, 50, 50), QColor(Qt::red));

    // Half opacity applies to the layer and its sublayers as one: the blue square hides the red.
    auto group = std::make_shared<Layer>();
    group->setFrame(QRectF(0, 0, 100, 100));
    group->addSublayer(square(QRectF(0, 0, 60, 60), Qt::red));
    group->addSublayer(square(QRectF(20, 20, 60, 60), Qt::blue));
    group->setOpacity(0.5);
    // The point (40, 40) lies in both squares. Had each been drawn at half opacity by itself, the
    // alpha would be about 191 and the red about 85 instead of 128 and 0.
    const QColor overlap = at(render(*group), 40, 40);
    EXPECT_NEAR(overlap.alpha(), 128, 2);
    EXPECT_LT(overlap.red(), 5);
}

TEST(Layer, HostsRepaintOnChangeAndAnyWidgetCanCarryLayers)
{
    LayerView view;
    view.resize(50, 50);
    int repaints = 0;
    // Set before the child is added, so the count is one for adding it and one for its new
    // opacity. The child's frame and colour were set before it joined the tree and do not count.
    view.layer().setDisplayHandler([&repaints] { ++repaints; });
    auto child = square(QRectF(0, 0, 10, 10), Qt::red);
    view.layer().addSublayer(child);
    child->setOpacity(0.5);
    EXPECT_EQ(repaints, 2); // a change deep in the tree reaches the root's host

    Label label(QStringLiteral(" "));
    label.resize(40, 20);
    LayerHost& host = LayerHost::of(&label);
    // Asking again for the same widget gives the same host, so layers set up through one call are
    // found by the next.
    EXPECT_EQ(&LayerHost::of(&label), &host);
    host.backLayer().setBackgroundColor(Qt::yellow);
    host.frontLayer().setBorderWidth(2);
    host.frontLayer().setBorderColor(Qt::blue);
    const QImage shot = label.grab().toImage();
    // The left edge shows the border of the front layer. In the middle the front layer has no
    // background, so the yellow of the back layer shows through the label.
    EXPECT_EQ(shot.pixelColor(0, 10), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(Qt::yellow));
}

TEST_F(AnimatedLayerTest, BasicAnimationShowsOnlyWhileItRuns)
{
    auto shape = line(4);
    bool finished = false;
    auto animation = LayerAnimation::basic(LayerProperty::StrokeEnd, 0.0, 1.0, 1.0);
    animation.completion = [&finished](bool f) { finished = f; };
    // The value to keep is set before the animation is added. It differs from the animation's end
    // value of 1, so the checks can tell which of the two is shown.
    shape->setStrokeEnd(0.8);
    shape->addAnimation(animation, QStringLiteral("draw"));
    advance(0.5);
    EXPECT_NEAR(std::get<double>(shape->presentationValue(LayerProperty::StrokeEnd)), 0.5, 0.02);
    EXPECT_EQ(std::get<double>(shape->value(LayerProperty::StrokeEnd)), 0.8);
    // Together with the 0.5 s above this is 1.1 s, just past the duration of 1 s.
    advance(0.6);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(shape->hasAnimation(QStringLiteral("draw")));
    EXPECT_EQ(std::get<double>(shape->presentationValue(LayerProperty::StrokeEnd)), 0.8);

    // Kept after the end when not removed, until the value is set again.
    animation.removedOnCompletion = false;
    // The same description is added a second time, now without a completion, which is allowed.
    animation.completion = {};
    shape->addAnimation(animation, QStringLiteral("draw"));
    advance(2);
    EXPECT_EQ(std::get<double>(shape->presentationValue(LayerProperty::StrokeEnd)), 1.0);
    shape->setStrokeEnd(0.3);
    EXPECT_EQ(std::get<double>(shape->presentationValue(LayerProperty::StrokeEnd)), 0.3);
}

TEST_F(AnimatedLayerTest, KeyframesReplacementAndEndlessRepeats)
{
    auto layer = square(QRectF(0, 0, 10, 10), Qt::red);
    auto keyframes = LayerAnimation::keyframes(LayerProperty::Opacity, {0.0, 1.0, 0.2}, {0, 0.5, 1}, 1.0);
    // Starts as true so that the false passed by an interrupted animation can be seen.
    bool first = true;
    keyframes.completion = [&first](bool f) { first = f; };
    layer->addAnimation(keyframes, QStringLiteral("pulse"));
    // Halfway between the keys 0 and 1 the value is 0.5. Another 0.5 s leads to 0.75, halfway from
    // 1.0 down to 0.2, which is 0.6.
    advance(0.25);
    EXPECT_NEAR(std::get<double>(layer->presentationValue(LayerProperty::Opacity)), 0.5, 0.02);
    advance(0.5);
    EXPECT_NEAR(std::get<double>(layer->presentationValue(LayerProperty::Opacity)), 0.6, 0.02);

    auto spin = LayerAnimation::basic(LayerProperty::Rotation, 0.0, 2 * M_PI, 1.0);
    spin.repeatCount = LayerAnimation::kRepeatForever;
    // The key decides what is replaced, not the property: a rotation takes the place of the
    // opacity animation because both are called "pulse".
    layer->addAnimation(spin, QStringLiteral("pulse"));
    EXPECT_FALSE(first); // replaced before its end
    // Ten full turns leave no trace in the angle, so the remaining 0.25 s shows as a quarter turn.
    advance(10.25);
    // Within a frame's turn.
    EXPECT_NEAR(std::get<double>(layer->presentationValue(LayerProperty::Rotation)), M_PI / 2, 2 * M_PI / 60 + 0.01);

    // With animations off, even an endless animation ends at once.
    Animation::setEnabled(false);
    bool done = false;
    spin.completion = [&done](bool f) { done = f; };
    layer->addAnimation(spin, QStringLiteral("again"));
    // No time is advanced here: the completion has already run inside addAnimation(), and with
    // true, as for an animation that reached its end.
    EXPECT_TRUE(done);
    EXPECT_FALSE(layer->hasAnimation(QStringLiteral("again")));
}

TEST_F(AnimatedLayerTest, TheAnimationAddedLastShowsAndAllEndInTheOrderTheyWereAdded)
{
    // Pairs of keys, so that no order of a store by key passes by chance.
    for (const auto& [olderKey, newerKey] : std::vector<std::pair<QString, QString>>{
             {u"fade"_qs, u"glow"_qs}, {u"glow"_qs, u"fade"_qs}, {u"a"_qs, u"b"_qs}, {u"b"_qs, u"a"_qs},
             {u"pulse"_qs, u"press"_qs}, {u"press"_qs, u"pulse"_qs}, {u"in"_qs, u"out"_qs}, {u"out"_qs, u"in"_qs}}) {
        // Plain copies, because before C++20 a lambda cannot capture a structured binding, and the
        // completions below need the names.
        const QString older = olderKey, newer = newerKey;
        SCOPED_TRACE((older + u" then "_qs + newer).toStdString());
        auto layer = square(QRectF(0, 0, 10, 10), Qt::red);
        QStringList ended;
        auto first = LayerAnimation::basic(LayerProperty::Opacity, 0.0, 0.2, 1.0);
        first.completion = [&ended, older](bool) { ended << older; };
        auto second = LayerAnimation::basic(LayerProperty::Opacity, 0.6, 0.8, 1.0);
        second.completion = [&ended, newer](bool) { ended << newer; };
        layer->addAnimation(first, older);
        // A different key keeps both animations on the same property. After 0.5 s the older one
        // alone would give 0.1, the newer one gives 0.7.
        layer->addAnimation(second, newer);
        advance(0.5);
        EXPECT_NEAR(std::get<double>(layer->presentationValue(LayerProperty::Opacity)), 0.7, 0.02);
        EXPECT_EQ(layer->animationKeys(), (QStringList{older, newer}));
        layer->removeAllAnimations();
        // Removing the animations halfway still runs both completions, the older first, and each
        // of them once.
        EXPECT_EQ(ended, (QStringList{older, newer}));
    }
}
