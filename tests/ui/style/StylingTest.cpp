/*
 * Checks borders, gradients, shadows and rounded paths, mostly by inspecting the layers that the
 * helpers add to a widget and not by drawing them. ViewStyling works on the layers a LayerHost
 * keeps for a view, and CustomDashedView and GradientView keep a layer of their own in step with
 * their bounds. The order of sublayers matters throughout: a border is looked for on top, while a
 * new gradient goes to the bottom. The last test puts the parts together on one card, grabs it in
 * light and in dark, and compares pixels.
 */
#include "platform/kit/layers/LayerHost.h"
#include "tests/support/Screenshots.h"
#include "ui/style/BezierPath.h"
#include "ui/style/CustomDashedView.h"
#include "ui/style/GradientView.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ornivel {
namespace {

TEST(DashedBorders, OnlyTheIfNeededFormLooksAtTheTopLayer)
{
    QWidget view;
    view.resize(120, 60);
    const QList<double> dashes{6, 3};
    auto first = ViewStyling::addDashedBorderIfNeeded(&view, Color(Qt::red), dashes, 8);
    // The border from the call above is now the top layer, so this one must add nothing and the
    // count stays at one.
    ViewStyling::addDashedBorderIfNeeded(&view, Color(Qt::red), dashes, 8);
    EXPECT_EQ(ViewStyling::sublayers(&view).size(), 1);
    EXPECT_EQ(first->frame(), QRectF(0, 0, 120, 60));
    // No width was passed, so 2 is the default.
    EXPECT_EQ(first->lineWidth(), 2);
    EXPECT_EQ(first->lineJoin(), ShapeLayer::LineJoin::Round);
    EXPECT_EQ(first->lineDashPattern(), dashes);

    QWidget twice;
    twice.resize(50, 50);
    // The plain form never looks at what is there: two calls leave two borders. Colour, dashes and
    // width may each be left out.
    ViewStyling::addDashedBorder(&twice, std::nullopt, std::nullopt, std::nullopt, 0);
    auto second = ViewStyling::addDashedBorder(&twice, Color(Qt::blue), std::nullopt, 5, 0);
    EXPECT_EQ(ViewStyling::sublayers(&twice).size(), 2);
    EXPECT_EQ(second->lineWidth(), 5);
    EXPECT_TRUE(second->lineDashPattern().isEmpty()); // solid

    // A gradient on top is no border: the if-needed form still adds one.
    QWidget graded;
    graded.resize(40, 40);
    // The gradient is added straight to the front layer, so it is the topmost sublayer when the
    // border is asked for.
    LayerHost::of(&graded).frontLayer().addSublayer(std::make_shared<GradientLayer>());
    ViewStyling::addDashedBorderIfNeeded(&graded, Color(Qt::red), std::nullopt, 0);
    EXPECT_EQ(ViewStyling::sublayers(&graded).size(), 2);
}

TEST(CustomDashedView, HoldsOneBorderAndClipsOnlyWhenRounded)
{
    struct Case {
        double radius;
        bool clips;
    };
    // A radius of 0 must not clip, while a radius of 12 must, so that what lies in the view stays
    // inside the curve.
    for (const Case c : {Case{0, false}, Case{12, true}}) {
        CustomDashedView view;
        view.setCornerRadius(c.radius);
        view.setDashWidth(2);
        view.resize(100, 50);
        // Layout can run many times, and each pass has to update the existing border instead of
        // stacking another one.
        for (int i = 0; i < 3; ++i) view.layoutSubviews();
        EXPECT_EQ(ViewStyling::sublayers(&view).size(), 1);
        EXPECT_EQ(ViewStyling::sublayers(&view).first(), view.dashBorder());
        EXPECT_EQ(LayerHost::of(&view).backLayer().masksToBounds(), c.clips);
        // With a radius of 12 the point (0.5, 0.5) lies about 16.3 from the corner's centre at
        // (12, 12), so it is outside the path. The bounds stay the full 100 x 50, not drawn in by
        // the dash width of 2.
        const QPainterPath path = view.dashBorder()->path();
        // A plain rectangle has its corner on the path; a rounded one keeps off it.
        EXPECT_EQ(path.contains(QPointF(0.5, 0.5)), !c.clips) << c.radius;
        EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 50));
    }
}

TEST(ViewStyling, GradientsBorderColourAndShadow)
{
    QWidget view;
    view.resize(100, 40);
    view.show();
    auto horizontal = ViewStyling::addHorizontalGradient(&view, {Color(Qt::red), Color(Qt::blue)});
    // The horizontal gradient is twice the view's size around the same centre: 200 x 80 with its
    // origin at (-50, -20).
    EXPECT_EQ(horizontal->frame(), QRectF(-50, -20, 200, 80));
    EXPECT_EQ(horizontal->frame().center(), QPointF(50, 20));
    // Start and end are given in units of the layer, so (0, 0) to (1, 1) runs from the top left to
    // the bottom right at whatever size.
    auto diagonal = ViewStyling::addGradientLayer(&view, {Color(Qt::white), Color(Qt::black)}, {0, 0}, {1, 1});
    EXPECT_EQ(ViewStyling::sublayers(&view).first(), diagonal); // the newest goes to the bottom
    // The layer has to follow a later resize by itself: no styling call is made between this and
    // the check.
    view.resize(140, 60);
    EXPECT_EQ(diagonal->frame(), QRectF(0, 0, 140, 60));

    EXPECT_TRUE(ViewStyling::borderColor(&view).has_value()); // black, as a fresh layer has
    // No colour is a state of its own, apart from the black a layer starts with.
    ViewStyling::setBorderColor(&view, std::nullopt);
    EXPECT_FALSE(ViewStyling::borderColor(&view).has_value());
    ViewStyling::setRoundRadius(&view, 9);
    ViewStyling::setBorderWidth(&view, 1.5);
    EXPECT_EQ(ViewStyling::roundRadius(&view), 9);
    EXPECT_EQ(ViewStyling::borderWidth(&view), 1.5);

    ViewStyling::dropShadow(&view, Color(Qt::lightGray), 0.5f, QSizeF(-0.1, 0.1), 10);
    const Layer& back = LayerHost::of(&view).backLayer();
    // A layer that clips to its bounds would cut off the shadow drawn outside them, so clipping
    // has to be off even though a corner radius was set above.
    EXPECT_FALSE(back.masksToBounds());
    EXPECT_DOUBLE_EQ(back.shadowOpacity(), 0.5);
    // The shadow's path is taken from the size at the time of the call, 140 x 60 after the resize.
    EXPECT_EQ(back.shadowPath()->boundingRect(), QRectF(0, 0, 140, 60));

    QWidget* overlay = ViewStyling::addGradientOverlay(&view);
    EXPECT_EQ(overlay->geometry(), view.rect());
    // The overlay covers the whole view, so it must let the mouse through or nothing below it
    // could be clicked.
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(GradientView, FrameFollowsBoundsEnlargedAndCentred)
{
    struct Case {
        bool enlarged;
        double widthPercent, heightPercent;
        bool centred;
        QRectF expected;
    };
    // Percentages are of the view's size: 150 of 200 is 300 and 200 of 100 is 200, and centring
    // puts the origin at (200 - 300) / 2 = -50 and (100 - 200) / 2 = -50. Zero percent gives an
    // empty frame, not the plain one. Without enlarging, the percentages and the centring are
    // ignored.
    const Case cases[] = {
        {false, 0, 0, false, {0, 0, 200, 100}},
        {true, 150, 200, true, {-50, -50, 300, 200}},
        {true, 0, 0, false, {0, 0, 0, 0}},
        {false, 150, 200, true, {0, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        GradientView view({Color(Qt::red), Color(Qt::blue)}, {0, 1});
        view.show();
        EXPECT_EQ(view.gradient()->locations(), (QList<double>{0, 1}));
        view.shouldSetEnlargedFrame = c.enlarged;
        view.widthIncrementPercent = c.widthPercent;
        view.heightIncrementPercent = c.heightPercent;
        view.shouldCenterGradient = c.centred;
        // The resize comes after the options are set, so the frame is worked out with them.
        view.resize(200, 100);
        EXPECT_EQ(view.gradient()->frame(), c.expected);
    }
}

TEST(BezierPath, SquareCornersGiveTheRectangleAndRoundedOnesCurve)
{
    const QRectF rect(0, 0, 100, 60);
    const QSizeF square(0, 0);
    const QPainterPath plain = BezierPath::roundedRect(rect, square, square, square, square);
    QPainterPath expected;
    expected.addRect(rect);
    // The polygons are compared point by point, so corners of size zero must not leave extra curve
    // points in the path.
    EXPECT_EQ(plain.toFillPolygon(), expected.toFillPolygon());

    // The first two sizes belong to the top corners and the last two to the bottom ones. With a
    // radius of 16 the point (1, 1) is about 21 from the centre at (16, 16), so it falls outside.
    const QPainterPath top = BezierPath::roundedRect(rect, {16, 16}, {16, 16}, square, square);
    EXPECT_FALSE(top.contains(QPointF(1, 1)));
    EXPECT_FALSE(top.contains(QPointF(99, 1)));
    EXPECT_TRUE(top.contains(QPointF(1, 59)));
    EXPECT_TRUE(top.contains(QPointF(99, 59)));
    EXPECT_EQ(top.boundingRect(), rect);
}

TEST(StyledViewScreenshot, DashedGradientFilledCard)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        SCOPED_TRACE(int(style));
        // Declared before the card, so the style is in place while the card is built and is
        // released only after the card is gone.
        const test::Screenshots::SystemStyle look(style);
        QWidget card;
        card.resize(320, 200);
        auto* layout = new QVBoxLayout(&card);
        layout->setContentsMargins(24, 24, 24, 24);
        auto* dashed = new CustomDashedView;
        layout->addWidget(dashed);
        dashed->setCornerRadius(16);
        dashed->setDashWidth(2);
        dashed->setDashLength(8);
        dashed->setBetweenDashesSpace(5);
        dashed->setDashColor(*UIColor::primary());
        card.show();
        // The card is shown first, so that its layout has given the dashed view its size. The
        // label below copies that view's rectangle once and relies on the same order.
        ViewStyling::addGradientLayer(dashed, {*UIColor::primaryContainer(), *UIColor::surfaceContainerLow()}, {0, 0}, {1, 1});
        auto* label = new QLabel(QStringLiteral("Drop a picture here"), dashed);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(dashed->rect());
        label->show();

        const QImage shot = card.grab().toImage();
        EXPECT_TRUE(test::Screenshots::keep(shot, &card, test::Screenshots::styledName("ui_style_dashed_gradient_card", style),
                                            "Drop a picture here"));
        // The gradient fills the rounded card from corner to corner: read where the text is not.
        const QRect frame = dashed->geometry();
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                               label->fontMetrics().size(0, label->text()), frame);
        // The two probes lie at a fifth and at four fifths of the frame. With margins of 24 the
        // frame is 272 x 152, which puts them at (78, 54) and (241, 145).
        const QPoint nearStart = frame.topLeft() + QPoint(frame.width() / 5, frame.height() / 5);
        const QPoint nearEnd = frame.topLeft() + QPoint(frame.width() * 4 / 5, frame.height() * 4 / 5);
        // The text's size depends on the font in use, so the test makes sure that neither probe
        // would read a letter instead of the gradient.
        ASSERT_FALSE(text.contains(nearStart) || text.contains(nearEnd));
        const QColor ground = card.palette().color(QPalette::Window);
        EXPECT_NE(shot.pixelColor(nearStart), ground);
        EXPECT_NE(shot.pixelColor(nearEnd), ground);
        EXPECT_NE(shot.pixelColor(nearStart), shot.pixelColor(nearEnd)) << "one colour, not a gradient";
        // The corner outside the rounding stays clear.
        EXPECT_EQ(shot.pixelColor(frame.topLeft() + QPoint(1, 1)), shot.pixelColor(QPoint(2, 2)));
    }
}

} // namespace
} // namespace ornivel
