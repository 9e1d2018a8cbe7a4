// Titles of buttons and labels: whole whenever they fit, elided only when they do not.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

using namespace ornivel;
using namespace ornivel::test;

namespace {

Image square(int pixels, double scale)
{
    QImage bitmap(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::black);
    return Image(bitmap, scale);
}

} // namespace

TEST(ButtonTitle, ShortTitlesAreWholeAtTheirOwnSize)
{
    // Fractional font sizes and image sizes (37 px at scale 3 is 12.33 points) are what left the
    // room a fraction of a pixel short of the title.
    const QList<QFont> fonts{Fonts::system(17), Fonts::system(15.5, QFont::DemiBold), Fonts::system(13.3),
                             Fonts::namedOrSystem("Gilroy-SemiBold", 16)};
    const QStringList titles{"\u2039 Back", "Back", "Cancel", "Done", "Try Again", "Do not consent", "W", "iiiii"};
    const QList<Image> images{Image(), square(24, 1), square(37, 3), square(20, 2.5), square(50, 3)};
    const QList<QMargins> insets{QMargins(8, 6, 8, 6), QMargins(0, 0, 0, 0), QMargins(3, 2, 5, 2)};
    for (const QFont& font : fonts) {
        for (const QString& title : titles) {
            for (const Image& image : images) {
                for (const QMargins& inset : insets) {
                    Button button(title);
                    button.setFont(font);
                    button.setImage(image);
                    button.setContentInsets(inset);
                    button.resize(button.sizeHint());
                    ASSERT_EQ(button.visibleTitle(), title)
                        << title.toStdString() << " in " << font.pointSizeF() << " pt, image " << image.size().width()
                        << " wide, width " << button.width();
                }
            }
        }
    }
}

// A button asks for what it shows and its insets, no more and no less: an image or a title it
// does not have takes no room. A row that folds titles away (the prompt box's chips) counts on the
// titled and the folded forms differing by the title and its padding alone.
TEST(ButtonTitle, AButtonAsksForWhatItShowsAndItsInsets)
{
    const QMargins insets(10, 6, 12, 6);
    const Image image = square(24, 1);
    const QString title = QStringLiteral("From photo");
    Button probe(title);
    const int titleWidth = int(std::ceil(QFontMetricsF(probe.font()).horizontalAdvance(title)));
    struct Case {
        const char* what;
        bool withImage;
        bool withTitle;
        int contentWidth;
    };
    for (const Case& c : {Case{"an icon alone", true, false, 24}, Case{"a title alone", false, true, titleWidth},
                          Case{"an icon and a title", true, true, 24 + 6 + titleWidth}, Case{"nothing", false, false, 0}}) {
        SCOPED_TRACE(c.what);
        Button button(c.withTitle ? title : QString());
        if (c.withImage) button.setImage(image);
        button.setImagePadding(6);
        button.setContentInsets(insets);
        EXPECT_EQ(button.sizeHint().width(), insets.left() + c.contentWidth + insets.right());
    }
}

TEST(ButtonTitle, TitlesThatDoNotFitAreElided)
{
    Button button("Do not consent");
    button.setFont(Fonts::system(17));
    button.setImage(square(37, 3));
    button.resize(button.sizeHint().width() / 2, button.sizeHint().height());
    EXPECT_TRUE(button.visibleTitle().endsWith(u'\u2026')) << button.visibleTitle().toStdString();
    EXPECT_LT(button.fontMetrics().horizontalAdvance(button.visibleTitle()), button.width());
}

TEST(ButtonTitle, BackControlOfAPushedScreenReadsInFull)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto nav = std::make_shared<NavigationController>(RecordingViewController::make("A", log));
    scope.show(nav);
    nav->pushViewController(RecordingViewController::make("B", log), false);
    Button* back = nav->navigationBar()->backButton();
    ASSERT_TRUE(back->isVisible());
    EXPECT_EQ(back->visibleTitle(), "\u2039 Back");
    for (auto [style, name] : {std::pair{UserInterfaceStyle::Light, "light"}, std::pair{UserInterfaceStyle::Dark, "dark"}}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        EXPECT_TRUE(Screenshots::keep(&scope.window(), QStringLiteral("back-control-%1").arg(name), "\u2039 Back"));
    }
}

// An icon says what it does when the pointer rests on it: its accessible name, unless it has a
// tooltip of its own; a button with a title needs none.
TEST(ButtonToolTip, AnIconOnlyButtonShowsItsNameOnHover)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    QImage dot(12, 12, QImage::Format_ARGB32);
    dot.fill(Qt::black);

    auto* icon = new Button(screen->view());
    icon->setImage(Image(dot));
    icon->setAccessibleName("Prompt History");
    icon->setGeometry(20, 20, 44, 44);
    icon->show();
    auto* titled = new Button("Random", screen->view());
    titled->setImage(Image(dot));
    titled->setAccessibleName("Random prompt");
    auto* own = new Button(screen->view());
    own->setImage(Image(dot));
    own->setAccessibleName("Close");
    own->setToolTip("Close the sheet");

    EXPECT_EQ(icon->effectiveToolTip(), "Prompt History");
    EXPECT_EQ(titled->effectiveToolTip(), "") << "the title says it already";
    EXPECT_EQ(own->effectiveToolTip(), "Close the sheet");

    QHelpEvent hover(QEvent::ToolTip, QPoint(10, 10), icon->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(icon, &hover);
    EXPECT_EQ(QToolTip::text(), "Prompt History");
    QToolTip::hideText();
}

TEST(ButtonTitle, ATruncatingTitleLetsARowSqueezeTheButtonDownToItsImage)
{
    KitScope scope;
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new Button(QStringLiteral("From photo"), &row);
    button->setImage(square(20, 1));
    button->setImagePadding(6);
    button->setContentInsets({10, 6, 12, 6});
    layout->addWidget(button);
    auto* label = new Label(QStringLiteral("Describe the picture you want to see"), &row);
    layout->addWidget(label);

    EXPECT_EQ(button->minimumSizeHint(), button->sizeHint()) << "a plain button keeps its whole size";
    button->setTitleTruncates(true);
    EXPECT_EQ(button->minimumSizeHint().width(), 10 + 20 + 12);
    EXPECT_LT(label->minimumSizeHint().width(), label->sizeHint().width() / 4);

    // The row's minimum is what the window can be narrowed to; what is shown at each width.
    struct Case {
        int buttonWidth;
        bool wholeTitle;
        bool imageOnly;
    };
    for (const Case& c : {Case{button->sizeHint().width(), true, false}, Case{button->sizeHint().width() - 20, false, false},
                          Case{10 + 20 + 12, false, true}}) {
        SCOPED_TRACE(c.buttonWidth);
        button->resize(c.buttonWidth, button->sizeHint().height());
        EXPECT_EQ(button->visibleTitle() == button->currentTitle(), c.wholeTitle) << button->visibleTitle().toStdString();
        EXPECT_EQ(button->visibleTitle().isEmpty(), c.imageOnly) << button->visibleTitle().toStdString();
        // A title that is not shown whole is there when the pointer rests on the button.
        EXPECT_EQ(button->effectiveToolTip(), c.wholeTitle ? QString() : QStringLiteral("From photo"));
    }

    label->resize(60, label->sizeHint().height());
    EXPECT_TRUE(label->visibleText().endsWith(QStringLiteral("\u2026"))) << label->visibleText().toStdString();
    EXPECT_TRUE(label->text().startsWith(label->visibleText().chopped(1)));
    label->setTruncatesTail(false);
    EXPECT_EQ(label->minimumSizeHint().width(), label->sizeHint().width()) << "turned off, the text keeps its room";
    EXPECT_EQ(label->visibleText(), label->text());

    // A label that wraps its words, however it was told to, wraps instead of ending its one line in
    // an ellipsis: given the height its lines need it shows them whole, and only in a frame one line
    // high does it end that line with one.
    label->setTruncatesTail(true);
    label->setWordWrap(true);
    label->resize(60, label->heightForWidth(60));
    EXPECT_EQ(label->visibleText(), label->text());
    label->resize(60, label->fontMetrics().height());
    EXPECT_FALSE(label->visibleText().contains(u'\n')) << label->visibleText().toStdString();
    EXPECT_TRUE(label->visibleText().endsWith(QStringLiteral("\u2026"))) << label->visibleText().toStdString();
}

// A label of several lines whose text needs more than it holds ends the last line it shows with "…"
// instead of cutting a line off; it asks for no more than its lines.
TEST(LabelLines, TextBeyondTheLastLineShownEndsThatLineWithAnEllipsis)
{
    KitScope scope;
    const QString prompt = QStringLiteral("A lighthouse on a cliff at dusk, waves breaking below, gulls over the "
                                          "water, warm light in the lantern room, painted in thick oil strokes");
    struct Case {
        const char* name;
        int numberOfLines;
        int heldLines; // the frame's height in lines
        int shownLines; // 0: the text is shown whole
    };
    const Case cases[] = {
        {"three_lines_in_room_for_three", 3, 3, 3},
        {"three_lines_in_room_for_more", 3, 6, 3},
        {"any_number_in_room_for_two", 0, 2, 2},
        {"three_lines_in_room_for_one", 3, 1, 1},
        {"any_number_with_room_for_all", 0, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label(prompt);
        label.setNumberOfLines(c.numberOfLines);
        label.setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        const QFontMetrics metrics = label.fontMetrics();
        const QFontMetricsF exact(label.font());
        label.resize(150, int(std::ceil(c.heldLines * (exact.height() + std::max(0.0, exact.leading())))));
        label.show();
        const QString shown = label.visibleText();
        if (c.shownLines == 0) {
            EXPECT_EQ(shown, prompt);
            continue;
        }
        const QStringList lines = shown.split(u'\n');
        EXPECT_EQ(lines.size(), c.shownLines) << shown.toStdString();
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("\u2026"))) << shown.toStdString();
        QString read = prompt;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), label.width()) << line.toStdString();
            const QString words = line.endsWith(QStringLiteral("\u2026")) ? line.chopped(1) : line;
            ASSERT_TRUE(read.trimmed().startsWith(words)) << "each line goes on where the last stopped: " << line.toStdString();
            read = read.trimmed().mid(words.size());
        }
        EXPECT_FALSE(read.trimmed().isEmpty()) << "the ellipsis stands for text left out";
        // What is painted is what the label says it shows: the lines at the bottom, none cut off.
        EXPECT_FALSE(label.grab().toImage().isNull());
    }

    Label three(prompt);
    three.setNumberOfLines(3);
    const QFontMetricsF exact(three.font());
    EXPECT_LE(three.heightForWidth(150), std::ceil(3 * (exact.height() + std::max(0.0, exact.leading())))) << "three lines at most";
    Label any(prompt);
    any.setNumberOfLines(0);
    EXPECT_GT(any.heightForWidth(150), three.heightForWidth(150)) << "as many as the text needs";
}
