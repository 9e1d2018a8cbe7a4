// What the window shows: a pushed screen with a medium sheet over it.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/SheetGeometry.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/SheetView.h"
#include "platform/kit/controllers/Window.h"

#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// A screen filled with one flat colour, so that the picture can be read pixel by pixel.
class ColourScreen : public ViewController {
public:
    explicit ColourScreen(QColor colour) : m_colour(colour) {}

protected:
    void viewDidLoad() override
    {
        QPalette p = view()->palette();
        p.setColor(QPalette::Window, m_colour);
        view()->setPalette(p);
        // A child widget does not paint its palette's Window colour by itself; without this the
        // screen would show whatever lies behind it.
        view()->setAutoFillBackground(true);
    }

private:
    QColor m_colour;
};

// Strictly lower in all three channels, so a channel already at 0 cannot pass. FF E0 40 leaves
// room in each, and the sheet's 30 C0 60 does not count as darker than it, as 60 is above 40.
bool darker(QRgb a, QRgb b)
{
    return qRed(a) < qRed(b) && qGreen(a) < qGreen(b) && qBlue(a) < qBlue(b);
}
} // namespace

TEST(Screenshot, MediumSheetOverAPushedScreenCoversTheLowerHalfAndDimsTheRest)
{
    KitScope scope;
    auto nav = std::make_shared<NavigationController>(std::make_shared<ColourScreen>(QColor(0x20, 0x80, 0xFF)));
    scope.show(nav);
    nav->pushViewController(std::make_shared<ColourScreen>(QColor(0xFF, 0xE0, 0x40)), false);
    const QImage before = KitDriver::screenshot(&scope.window());

    auto sheet = std::make_shared<ColourScreen>(QColor(0x30, 0xC0, 0x60));
    sheet->sheetPresentationController()->setDetents({SheetDetent::medium()});
    sheet->sheetPresentationController()->setPrefersGrabberVisible(true);
    nav->topViewController()->present(sheet, true);
    const QImage shot = KitDriver::screenshot(&scope.window());
    // Fatal on a mismatch, since the pixel positions below assume a picture of 390 by 844.
    ASSERT_EQ(shot.size(), Window::kDefaultSize);

    // The frame: full width, on the bottom edge, about half the window high.
    const QRect frame = scope.window().presentationStack().layerOf(sheet.get())->sheetView()->geometry();
    // The frame is in its parent's coordinates and is used below as picture coordinates, which
    // holds as long as that parent starts at the window's top left corner.
    EXPECT_EQ(frame.left(), 0);
    EXPECT_EQ(frame.width(), 390);
    // QRect::bottom() is top + height - 1, so a sheet resting on the edge of an 844 px window ends
    // at 843.
    EXPECT_EQ(frame.bottom(), 843);
    // A medium detent is half of the tallest sheet, not of the window, so it need not be exactly
    // 422. The tolerance is 25.32 px: heights from 397 to 447 pass.
    EXPECT_NEAR(frame.height(), 844 / 2.0, 844 * 0.03);

    // Inside the sheet: the sheet's own screen.
    EXPECT_EQ(shot.pixelColor(195, frame.top() + frame.height() / 2), QColor(0x30, 0xC0, 0x60));
    // Above it: the pushed screen, dimmed, everywhere.
    for (QPoint p : {QPoint(5, 100), QPoint(385, 300), QPoint(195, frame.top() - 5)}) {
        EXPECT_TRUE(darker(shot.pixel(p), before.pixel(p))) << p.x() << "," << p.y();
        EXPECT_NE(shot.pixelColor(p), QColor(0x30, 0xC0, 0x60));
    }
    EXPECT_EQ(before.pixelColor(195, 300), QColor(0xFF, 0xE0, 0x40)) << "the pushed screen was on top before";
    // The rounded corner lets the dimmed screen show through.
    EXPECT_TRUE(darker(shot.pixel(1, frame.top() + 1), before.pixel(1, frame.top() + 1)));
    // One pixel in from both edges is outside the arc: with a radius of 10, the pixel's centre is
    // 8.5 px from the arc's centre on each axis, about 12 px away in all.
    EXPECT_NE(shot.pixelColor(1, frame.top() + 1), QColor(0x30, 0xC0, 0x60));
}

// The variable and the working folder belong to the whole process, so both are put back before the
// first fatal check, which would leave the test early.
TEST(Screenshot, EveryProgramKeepsItsPicturesInItsOwnFolderUnderOneRoot)
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // A null array means the variable was not set, an empty one that it was set to nothing; the
    // restore further down tells the two apart.
    const QByteArray given = qgetenv("ORNIVEL_SCREENSHOT_DIR");
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);

    // The root the runner names.
    TempDir root;
    qputenv("ORNIVEL_SCREENSHOT_DIR", root.path().toUtf8());
    const QString saved = KitDriver::saveScreenshot(image, QStringLiteral("probe"));
    EXPECT_EQ(saved, QDir(root.path()).filePath(program + QStringLiteral("/probe.png")));
    EXPECT_TRUE(QFileInfo::exists(saved));

    // Without one, the build folder's "screenshots", wherever the program was started from.
    qunsetenv("ORNIVEL_SCREENSHOT_DIR");
    const QString before = QDir::currentPath();
    // Standing in the temporary folder shows that the default does not depend on the current one.
    // The old folder returns before root is destroyed.
    QDir::setCurrent(root.path());
    const QString folder = KitDriver::screenshotFolder();
    QDir::setCurrent(before);
    if (given.isNull()) qunsetenv("ORNIVEL_SCREENSHOT_DIR");
    else qputenv("ORNIVEL_SCREENSHOT_DIR", given);
    // The expected shape is build folder, then screenshots, then program. Each cdUp() drops one
    // part and fails if the parent does not exist; CMakeCache.txt marks the build folder.
    QDir buildFolder(folder);
    EXPECT_EQ(buildFolder.dirName(), program);
    ASSERT_TRUE(buildFolder.cdUp());
    EXPECT_EQ(buildFolder.dirName(), QStringLiteral("screenshots"));
    ASSERT_TRUE(buildFolder.cdUp());
    EXPECT_TRUE(buildFolder.exists(QStringLiteral("CMakeCache.txt"))) << folder.toStdString();
}

namespace {

// A picture of many colours, the size of root: what a drawn screen gives.
QImage drawnShot(const QWidget& root)
{
    // Only the size of root is used and the widgets are not rendered, so a failure of the picture
    // and one of the labels can be set off separately. The new image holds undefined pixels until
    // the opaque ramp covers all of it.
    QImage shot(root.size(), QImage::Format_ARGB32);
    QPainter painter(&shot);
    QLinearGradient ramp(0, 0, shot.width(), shot.height());
    ramp.setColorAt(0, Qt::darkBlue);
    ramp.setColorAt(1, Qt::yellow);
    painter.fillRect(shot.rect(), ramp);
    return shot;
}

} // namespace

TEST(Screenshot, AKeptPictureMustBeDrawnWholeShowItsHeadingAndCutNoText)
{
    struct Case {
        const char* name;
        // Changes the picture or the heading after both are in order, so each failing case breaks
        // one thing.
        std::function<void(QImage&, QLabel&)> spoil;
        const char* said; // empty: the picture passes
    };
    const QList<Case> cases = {
        {"whole", [](QImage&, QLabel&) {}, ""},
        {"band_left_unpainted", [](QImage& shot, QLabel&) {
             QPainter painter(&shot);
             // With the default mode a transparent fill would change nothing; Source writes the
             // transparent pixels over rows 60 to 79.
             painter.setCompositionMode(QPainter::CompositionMode_Source);
             painter.fillRect(QRect(0, 60, shot.width(), 20), Qt::transparent);
         }, "nothing painted"},
        {"part_of_the_frame", [](QImage& shot, QLabel&) { shot = shot.copy(0, 0, shot.width(), shot.height() / 2); },
         "the picture is"},
        {"one_colour", [](QImage& shot, QLabel&) { shot.fill(Qt::white); }, "blank or one colour"},
        {"heading_hidden", [](QImage&, QLabel& heading) { heading.hide(); }, "no visible label shows \"Heading\""},
        {"heading_cut", [](QImage&, QLabel& heading) {
             // The heading is created as a Label in the loop, so the cast holds. With shortening
             // off the 12 px frame cuts the text, where heading_elided at 30 px shortens it and so
             // no longer shows the full word.
             static_cast<Label&>(heading).setTruncatesTail(false);
             heading.resize(12, heading.height());
         },
         "text cut by its frame"},
        {"heading_elided", [](QImage&, QLabel& heading) { heading.resize(30, heading.height()); },
         "no visible label shows \"Heading\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget root;
        root.resize(200, 120);
        auto* heading = new Label(QStringLiteral("Heading"), &root);
        heading->setGeometry(10, 10, 180, 30);
        root.show();
        QImage shot = drawnShot(root);
        c.spoil(shot, *heading);
        const ::testing::AssertionResult kept = Screenshots::keep(shot, &root, QString::fromLatin1(c.name), "Heading");
        EXPECT_EQ(bool(kept), QByteArray(c.said).isEmpty()) << kept.message();
        if (!kept) {
            EXPECT_TRUE(QByteArray(kept.message()).contains(c.said)) << kept.message();
            EXPECT_TRUE(QByteArray(kept.message()).startsWith(QByteArray(c.name) + ".png")) << kept.message();
        }
    }
}

// Text a kit label shortens with "…" on purpose is shown as it is meant to be; text its frame clips,
// across a glyph or by whole lines, is cut.
TEST(Screenshot, TextElidedOnPurposeIsNotCutButTextClippedIs)
{
    const QString prompt = QStringLiteral("A lighthouse on a cliff at dusk, waves breaking below, gulls over the "
                                          "water, warm light in the lantern room, painted in thick oil strokes");
    struct Case {
        const char* name;
        bool kitLabel; // or a plain QLabel
        // 0 sets no fixed limit; the frame's height then decides how many lines are shown. Unused
        // for a plain QLabel, as is the next field.
        int numberOfLines;
        bool truncates;
        int width;
        double heightInLines; // the frame's height in lines of the label's font
        bool cut;
    };
    const Case cases[] = {
        {"title_elided", true, 1, true, 120, 1, false},
        {"three_lines_elided", true, 3, true, 150, 3, false},
        {"lines_elided_to_those_the_frame_holds_whole", true, 0, true, 150, 2.5, false},
        {"title_not_eliding", true, 1, false, 120, 1, true},
        {"lines_hidden_by_a_plain_label", false, 0, false, 150, 3, true},
        {"elided_title_clipped_across_its_glyphs", true, 1, true, 120, 0.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget root;
        root.resize(200, 120);
        QLabel* label = c.kitLabel ? new Label(prompt, &root) : new QLabel(prompt, &root);
        // Null for a plain QLabel, which has no shortening of its own and is just set to wrap.
        if (auto* kit = qobject_cast<Label*>(label)) {
            kit->setNumberOfLines(c.numberOfLines);
            kit->setTruncatesTail(c.truncates);
        } else {
            label->setWordWrap(true);
        }
        label->setGeometry(10, 10, c.width, int(std::ceil(c.heightInLines * QFontMetricsF(label->font()).height())));
        label->setObjectName(QString::fromLatin1(c.name));
        root.show();
        const QStringList cut = ScreenChecks::cutTexts(&root);
        EXPECT_EQ(!cut.isEmpty(), c.cut) << cut.join(u';').toStdString();
        const ::testing::AssertionResult kept = Screenshots::keep(drawnShot(root), &root, QString::fromLatin1(c.name));
        EXPECT_EQ(bool(kept), !c.cut) << kept.message();
    }
}

// Pictures a person would reject: the heading not in the picture, or hidden by the parent it
// stands in, or a control's text cut; each fails its check, and the whole picture passes.
TEST(Screenshot, APictureWithoutItsHeadingOrWithACutControlTextFails)
{
    const QString heading = QStringLiteral("Results");
    struct Case {
        const char* name;
        std::function<void(QWidget& root)> build;
        // True only for the whole heading: placed at x 180 in a root 200 wide, it has 20 px left
        // and counts as not shown.
        bool headingShown;
        bool cut;
    };
    const auto headingAt = [heading](QWidget* parent, QPoint at) {
        auto* label = new Label(heading, parent);
        label->setObjectName(QStringLiteral("heading"));
        // Sized to its text, so what hides it comes from its position or its parent, not from its
        // own frame.
        label->adjustSize();
        label->move(at);
        return label;
    };
    const Case cases[] = {
        {"whole", [&](QWidget& root) {
             headingAt(&root, {10, 10});
             auto* save = new Button(QStringLiteral("Save"), &root);
             save->setGeometry(10, 60, 120, 40);
         }, true, false},
        {"heading_above_the_frame", [&](QWidget& root) { headingAt(&root, {10, -40}); }, false, false},
        {"heading_right_of_the_frame", [&](QWidget& root) { headingAt(&root, {210, 10}); }, false, false},
        {"heading_half_out_of_the_frame", [&](QWidget& root) { headingAt(&root, {180, 10}); }, false, false},
        {"heading_clipped_by_a_20px_parent", [&](QWidget& root) {
             // Qt clips a child to its parent. The strip ends at row 19 and the heading starts at
             // 24, so none of it is painted though it starts inside the root.
             auto* strip = new QWidget(&root);
             strip->setGeometry(0, 0, 200, 20);
             headingAt(strip, {10, 24});
         }, false, false},
        {"heading_behind_a_short_parent", [&](QWidget& root) {
             auto* strip = new QWidget(&root);
             strip->setGeometry(0, 10, 200, 6);
             headingAt(strip, {10, 0});
         }, false, false},
        {"button_title_cut", [&](QWidget& root) {
             headingAt(&root, {10, 10});
             auto* download = new Button(QStringLiteral("Download every picture"), &root);
             download->setObjectName(QStringLiteral("download"));
             download->setGeometry(10, 60, 50, 40);
         }, true, true},
        {"button_title_squeezed_to_nothing", [&](QWidget& root) {
             headingAt(&root, {10, 10});
             auto* download = new Button(QStringLiteral("Download"), &root);
             download->setObjectName(QStringLiteral("download"));
             // Shortening is on, yet 18 px leave no room for readable text, so this still counts
             // as cut.
             download->setTitleTruncates(true);
             download->setGeometry(10, 60, 18, 40);
         }, true, true},
        {"segment_title_cut", [&](QWidget& root) {
             headingAt(&root, {10, 10});
             auto* segments = new SegmentedControl({QStringLiteral("Portrait"), QStringLiteral("Landscape")}, &root);
             segments->setObjectName(QStringLiteral("orientation"));
             segments->setGeometry(10, 60, 70, 32);
         }, true, true},
        {"placeholder_cut", [&](QWidget& root) {
             headingAt(&root, {10, 10});
             // The field stays empty, so the placeholder is the text on show and has to fit into
             // 60 px.
             auto* field = new QLineEdit(&root);
             field->setObjectName(QStringLiteral("album"));
             field->setPlaceholderText(QStringLiteral("Name of the album to save into"));
             field->setGeometry(10, 60, 60, 32);
         }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget root;
        root.resize(200, 120);
        // Built before the root is shown: children added to a widget already on show stay hidden
        // until shown themselves.
        c.build(root);
        root.show();
        EXPECT_EQ(ScreenChecks::showsText(&root, heading), c.headingShown);
        const QStringList cut = ScreenChecks::cutTexts(&root);
        EXPECT_EQ(!cut.isEmpty(), c.cut) << cut.join(u';').toStdString();
        const ::testing::AssertionResult kept = Screenshots::keep(drawnShot(root), &root, QString::fromLatin1(c.name), heading);
        // Screenshots::keep() has to agree with the two checks made directly: it passes when the
        // heading shows whole and nothing is cut.
        EXPECT_EQ(bool(kept), c.headingShown && !c.cut) << kept.message();
    }
}

TEST(Screenshot, LightAndDarkAreKeptApartAndTheWindowKeepsItsOwnSetting)
{
    KitScope scope;
    scope.show(std::make_shared<ColourScreen>(QColor(0x30, 0xC0, 0x60)));
    // An explicit style, so the check below can tell that it is still in force after the light and
    // dark pictures.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
    // A flat screen is no drawn screen: both shots fail, and each says so under its own name.
    const ::testing::AssertionResult kept = Screenshots::keepInLightAndDark(scope.window(), QStringLiteral("flat"));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(QByteArray(kept.message()).contains("flat_light.png: blank")) << kept.message();
    EXPECT_TRUE(QByteArray(kept.message()).contains("flat_dark.png: blank")) << kept.message();
    EXPECT_EQ(scope.window().overrideUserInterfaceStyle(), UserInterfaceStyle::Light);
    // A %1 in the name is replaced by the style; a name without one gets it as a suffix, as flat
    // becomes flat_dark above.
    EXPECT_EQ(Screenshots::styledName(QStringLiteral("menu-%1"), UserInterfaceStyle::Dark), QStringLiteral("menu-dark"));
}
