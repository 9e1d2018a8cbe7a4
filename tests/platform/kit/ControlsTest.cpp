// The thin controls: taps found by name, user-only value events, geometry, text runs that follow the theme.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/CheckBox.h"
#include "platform/kit/base/ContentMode.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/PageControl.h"
#include "platform/kit/views/ScrollBarStyle.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A screen with a generate button, as a feature screen would build one.
class FormScreen : public ViewController {
public:
    // Counts the clicks the button reports, so a test can tell a tap that reached the handler from
    // one that was refused.
    int generateTaps = 0;
    Button* generate = nullptr;
    TextField* seed = nullptr;

protected:
    // Builds the form under the names the tests look up, so renaming "seedTextField" or
    // "generateButtonView" here breaks the lookups below. The layout is the parent view's own, and
    // the trailing stretch takes the spare height.
    void viewDidLoad() override
    {
        auto* layout = new QVBoxLayout(view());
        seed = new TextField(view());
        seed->setObjectName("seedTextField");
        seed->setPlaceholderText("Random");
        // The rule is asked about the text as the edit would leave it, not about the typed
        // character: "12345" passes, "123456" is too long and "12a" holds a non-digit. An empty
        // text passes, so the field can be cleared.
        seed->setShouldChangeText([](const QString& text) { return text.size() <= 5 && !text.contains(QRegularExpression("\\D")); });
        generate = new Button("Generate", view());
        generate->setObjectName("generateButtonView");
        // The view is the context object, so the connection ends with it and the lambda, which
        // holds a bare this, is not called after the view is gone.
        QObject::connect(generate, &Button::clicked, view(), [this] { ++generateTaps; });
        layout->addWidget(seed);
        layout->addWidget(generate);
        layout->addStretch();
    }
};

} // namespace

// Walks one button through three states: enabled, disabled and covered. The tap count stays at 1
// after the first tap, which shows that a refused tap does not reach the handler late either.
TEST(Controls, TapFoundByObjectNameReachesItsHandlerOnlyWhenAPersonCouldTapIt)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>();
    scope.show(screen);
    ASSERT_TRUE(KitDriver::tap(&scope.window(), "generateButtonView")) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(screen->generateTaps, 1);

    screen->generate->setEnabled(false);
    EXPECT_FALSE(KitDriver::tap(&scope.window(), "generateButtonView"));
    EXPECT_EQ(screen->generateTaps, 1);
    // Enabled again before the cover is laid, so the next refusal can come from the cover alone.
    screen->generate->setEnabled(true);

    auto cover = std::make_shared<ViewController>();
    cover->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    // Presented without animation, so the cover is in place by the time of the next tap. The
    // reason is checked as well, since a false result alone would not tell a covered button from a
    // missing one.
    screen->present(cover, false);
    EXPECT_FALSE(KitDriver::tap(&scope.window(), "generateButtonView")) << "covered by a presented screen";
    EXPECT_TRUE(KitDriver::failureReason().contains("covered"));
    EXPECT_EQ(screen->generateTaps, 1);
    EXPECT_FALSE(KitDriver::tap(&scope.window(), "noSuchControl"));
}

// Types ten characters through the user's path, then sets a text through the code's path, and
// compares what each leaves behind and reports.
TEST(Controls, TextFieldAsksBeforeEachEditButNotForCode)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>();
    scope.show(screen);
    QSignalSpy edits(screen->seed, &TextField::editingChanged);
    // Traced: 1 and 2 go in, a is refused, 3, 4 and 5 go in, and 6 to 9 would each make a sixth
    // character. That leaves "12345" and five editingChanged signals, one for each accepted
    // character.
    ASSERT_TRUE(KitDriver::typeText(&scope.window(), "seedTextField", "12a3456789"));
    EXPECT_EQ(screen->seed->text(), "12345") << "letters and the sixth digit are refused";
    EXPECT_EQ(edits.count(), 5);
    // This text breaks both halves of the rule, letters and length, yet it is taken whole and the
    // signal count stays at 5: setText neither asks the rule nor reports an edit.
    screen->seed->setText("not a number");
    EXPECT_EQ(screen->seed->text(), "not a number");
    EXPECT_EQ(edits.count(), 5);
}

// Each control is first changed by its setter, which must stay silent, and then by a click, which
// must report the new value. The spies are in place before the setters run, or a signal from those
// would go unseen.
TEST(Controls, ValueEventsComeFromTheUserNotFromCode)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    auto* column = new QVBoxLayout(screen->view());
    auto* toggle = new Switch;
    auto* check = new CheckBox("Fixed");
    auto* segments = new SegmentedControl({"All", "Popular", "Favourites"});
    auto* pages = new PageControl;
    pages->setNumberOfPages(3);
    // The list type is spelled out because the four pointers have different types, from which a
    // plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{toggle, check, segments, pages}) column->addWidget(w);
    column->addStretch();
    scope.show(screen);

    QSignalSpy toggled(toggle, &Switch::valueChanged);
    QSignalSpy checked(check, &CheckBox::valueChanged);
    QSignalSpy segment(segments, &SegmentedControl::valueChanged);
    QSignalSpy page(pages, &PageControl::valueChanged);
    // The setters also prepare the clicks below: the switch and the check box are left on, so a
    // tap turns them off, and segment 1 and page 1 leave a neighbour at index 2 to move to.
    toggle->setOn(true);
    check->setCheckedSilently(true);
    segments->setSelectedSegmentIndex(1);
    pages->setCurrentPage(1);
    EXPECT_EQ(toggled.count() + checked.count() + segment.count() + page.count(), 0);

    KitDriver::tap(toggle);
    KitDriver::tap(check);
    QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(2).center());
    // A click two pixels in from the right edge asks for the next page, here from 1 to 2, the last
    // of three. The same click further down finds no page 3, so neither the page nor the signal
    // count moves.
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(pages->width() - 2, pages->height() / 2));
    EXPECT_EQ(toggled.value(0).value(0).toBool(), false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(checked.value(0).value(0).toBool(), false);
    EXPECT_EQ(segment.value(0).value(0).toInt(), 2);
    EXPECT_EQ(page.value(0).value(0).toInt(), 2);
    QTest::mouseClick(pages, Qt::LeftButton, {}, QPoint(pages->width() - 2, pages->height() / 2));
    EXPECT_EQ(page.count(), 1) << "no page after the last";
}

// Checks the position arithmetic on a bare track first, with no widget needed, then a real slider
// under a drag.
TEST(Controls, SliderMapsPositionsToFloatValues)
{
    // The track runs from x 14 to 214. For a range of 3 to 15, x 114 is half way, so the value is
    // 3 + 0.5 * 12 = 9. Positions beyond either end, such as -50 and 900, give the value at that
    // end.
    const QRectF track(14, 10, 200, 4);
    struct Case {
        double x;
        float expected;
    };
    for (const Case& c : {Case{14, 3.0f}, Case{114, 9.0f}, Case{214, 15.0f}, Case{-50, 3.0f}, Case{900, 15.0f}})
        EXPECT_FLOAT_EQ(Slider::valueAt(c.x, track, 3.0f, 15.0f), c.expected) << c.x;
    // The inverse mapping: (9 - 3) / 12 is one half, and 14 + 0.5 * 200 is 114. With both ends at
    // 5 the same division would be by zero, so that case needs an answer of its own.
    EXPECT_DOUBLE_EQ(Slider::positionOf(9.0f, track, 3.0f, 15.0f), 114.0);
    EXPECT_DOUBLE_EQ(Slider::positionOf(9.0f, track, 5.0f, 5.0f), 14.0) << "an empty range puts the thumb at the start";

    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    auto* slider = new Slider(screen->view());
    slider->setGeometry(20, 100, 300, 32);
    slider->show();
    // The ends are given in reverse order on purpose. The later setValue(40) stops at 15, which
    // shows that the larger end serves as the upper bound whichever comes first.
    slider->setRange(15.0f, 3.0f);
    slider->setValue(9.5f);
    QSignalSpy changes(slider, &Slider::valueChanged);
    QSignalSpy released(slider, &Slider::editingFinished);
    // A drag may report several values on its way, hence at least one change, but it has a single
    // release and so exactly one editingFinished. The pointer moves by pixels, and on a slider 300
    // wide with a range of 12 a pixel is worth at least 0.04, hence the tolerance of 0.05.
    ASSERT_TRUE(KitDriver::dragSlider(slider, 12.0f));
    EXPECT_NEAR(slider->value(), 12.0f, 0.05f);
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(released.count(), 1);
    slider->setValue(40.0f);
    EXPECT_EQ(slider->value(), 15.0f) << "values stay inside the range";
}

// Keys as on any desktop slider, reaching it by Tab as a person would.
TEST(Controls, SliderKeysMoveAStepAPageOrToAnEnd)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    // Keys go to the focused widget of the active window, so the window has to be active before
    // Tab can bring the slider the focus.
    scope.activate();
    Window& window = scope.window();
    auto* slider = new Slider(screen->view());
    slider->setGeometry(20, 100, 300, 32);
    slider->show();
    slider->setRange(10.0f, 50.0f);
    slider->setSingleStep(1.0f);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_TRUE(slider->hasFocus());

    struct Case {
        float from;
        Qt::Key key;
        float to;
    };
    // The default page is a tenth of the range (4 here); an off-step value goes to the next step.
    for (const Case& c : {Case{21, Qt::Key_Right, 22}, Case{21, Qt::Key_Up, 22}, Case{21, Qt::Key_Left, 20},
                          Case{21, Qt::Key_Down, 20}, Case{21, Qt::Key_PageUp, 25}, Case{21, Qt::Key_PageDown, 17},
                          Case{21, Qt::Key_Home, 10}, Case{21, Qt::Key_End, 50}, Case{20.5f, Qt::Key_Right, 21},
                          Case{20.5f, Qt::Key_Left, 20}, Case{49.5f, Qt::Key_PageUp, 50}, Case{10, Qt::Key_Left, 10}}) {
        // The value is set before the spy is made, and the spy is new in each round, so its count
        // holds the key's change alone. Left at 10 is already at the lower end and must report
        // nothing.
        slider->setValue(c.from);
        QSignalSpy changes(slider, &Slider::valueChanged);
        ASSERT_TRUE(KitDriver::pressKey(&window, c.key));
        EXPECT_FLOAT_EQ(slider->value(), c.to) << c.from << " " << QKeySequence(c.key).toString().toStdString();
        EXPECT_EQ(changes.count(), c.from == c.to ? 0 : 1) << "the user's change is reported once";
    }

    slider->setValue(21);
    // From 21 the end is 29 steps away, so the remaining 21 presses push against it. They must
    // neither carry the value past 50 nor hand the focus to another control.
    for (int i = 0; i < 50; ++i) KitDriver::pressKey(&window, Qt::Key_Right);
    EXPECT_FLOAT_EQ(slider->value(), 50) << "fifty steps of one from 21 reach the end";
    EXPECT_TRUE(slider->hasFocus()) << "the keys stay with the slider";

    // Unset, a step is a hundredth of the range and a page a tenth.
    auto* fine = new Slider(screen->view());
    fine->setRange(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(fine->singleStep(), 0.01f);
    EXPECT_FLOAT_EQ(fine->pageStep(), 0.1f);
    // Neither 0.3 nor 0.01 is exact as a float, so their quotient can fall just beside 30. Were
    // 0.3 taken for an off-step value, the move would end at 0.30 again instead of 0.31.
    EXPECT_FLOAT_EQ(Slider::steppedValue(0.3f, 0.01f, 0.01f, 1, 0.0f, 1.0f), 0.31f) << "a value on a step moves a whole step";
}

// Three rows of 40 with two gaps of 10 make 140, and the third row starts at 100. With the middle
// row hidden, two rows and one gap make 90, and the third row moves up to 50.
TEST(Controls, StackClosesUpAroundHiddenMembers)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    auto* column = new QVBoxLayout(screen->view());
    auto* stack = new StackView(StackView::Axis::Vertical);
    stack->setSpacing(10);
    QList<QWidget*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* row = new QWidget;
        row->setFixedHeight(40);
        stack->addArrangedSubview(row);
        rows << row;
    }
    column->addWidget(stack);
    // The stretch takes the height left over in the window, so the stack keeps the height its rows
    // ask for and the sums below hold.
    column->addStretch();
    scope.show(screen);
    // Layout changes wait as posted requests, so heights read at once would be the old ones.
    // Laying out one level can post a request to the level above it, hence several rounds rather
    // than one.
    auto settle = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    settle();
    EXPECT_EQ(stack->height(), 140);
    EXPECT_EQ(rows[2]->y(), 100);
    rows[1]->hide();
    settle();
    EXPECT_EQ(stack->height(), 90) << "the hidden row takes no room and no spacing";
    EXPECT_EQ(rows[2]->y(), 50);
    rows[1]->show();
    settle();
    EXPECT_EQ(rows[1]->y(), 50);
    EXPECT_EQ(rows[2]->y(), 100);
}

// Traces a 50 by 50 picture in 200 by 100 bounds. Fit scales by the smaller ratio, 2, to 100 by
// 100 and centres it at x 50. Fill scales by the larger, 4, to 200 by 200, which overhangs by 50
// above and below. Center keeps the size and starts at 75, 25.
TEST(Controls, ContentModesPlaceThePicture)
{
    const QRectF bounds(0, 0, 200, 100);
    const QSizeF picture(50, 50);
    struct Case {
        ContentMode mode;
        QRectF expected;
    };
    const Case cases[] = {
        {ContentMode::ScaleToFill, QRectF(0, 0, 200, 100)},
        {ContentMode::ScaleAspectFit, QRectF(50, 0, 100, 100)},
        {ContentMode::ScaleAspectFill, QRectF(0, -50, 200, 200)},
        {ContentMode::Center, QRectF(75, 25, 50, 50)},
    };
    for (const auto& c : cases) EXPECT_EQ(contentModeRect(c.mode, bounds, picture), c.expected) << int(c.mode);
    // A default QSizeF is invalid and gives no aspect ratio to scale by, so the answer is an empty
    // rectangle.
    EXPECT_TRUE(contentModeRect(ContentMode::ScaleAspectFit, bounds, QSizeF()).isEmpty());
}

TEST(Controls, TextFromOutsideIsShownAsPlainText)
{
    Label label("<img src=\"http://example.invalid/x.png\"><b>bold</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    TextView view;
    QSignalSpy changes(&view, &TextView::textDidChange);
    // Read as markup, this would come back as "prompt" without its tags. Getting the same
    // characters back shows that they were taken literally, and setting them from code reports no
    // change.
    view.setText("<b>prompt</b>");
    EXPECT_EQ(view.text(), "<b>prompt</b>");
    EXPECT_EQ(changes.count(), 0);
}

namespace {
// One wheel notch over the view; true when the view kept the event (false: it goes on to the page).
bool wheelKept(TextView* text)
{
    const QPointF at(100, 50);
    QWheelEvent wheel(at, text->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Sent directly and not posted, so the event is handled before the call returns and its
    // accepted flag can be read from the local object. It goes to the viewport, where a scroll
    // area receives its wheel events.
    QApplication::sendEvent(text->viewport(), &wheel);
    return wheel.isAccepted();
}
} // namespace

TEST(TextViewWheel, TheWheelGoesToThePageWhileTheTextFitsAndScrollsTheTextOnceItDoesNot)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    auto* text = new TextView(screen->view());
    text->setGeometry(10, 10, 300, 120);
    text->show();
    text->setText(QStringLiteral("a red fox running through a snowy forest at dusk with"));

    EXPECT_FALSE(wheelKept(text)) << "the page around the box scrolls";
    EXPECT_EQ(text->verticalScrollBar()->value(), 0) << "the text stays in its box";

    // Thirty lines in a box 120 high would leave 4 pixels for each, so the text is sure to
    // overflow and the view has somewhere to scroll.
    QStringList lines;
    for (int i = 0; i < 30; ++i) lines << QStringLiteral("line %1").arg(i);
    text->setText(lines.join(u'\n'));
    EXPECT_TRUE(wheelKept(text));
    EXPECT_GT(text->verticalScrollBar()->value(), 0) << "long text scrolls within the box";
}

TEST(ScrollBars, SlimAndInThePalettesColoursInLightAndDark)
{
    ScrollBarStyle::install();
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    auto* area = new QScrollArea(screen->view());
    area->setGeometry(0, 0, 200, 200);
    auto* content = new QWidget;
    // The content is ten times as tall as the area, so the thumb is short and rests at the top.
    // The sample at y 10 then meets the thumb, and the one two pixels above the bottom meets bare
    // track.
    content->resize(180, 2000);
    area->setWidget(content);
    area->show();
    EXPECT_EQ(area->verticalScrollBar()->sizeHint().width(), ScrollBarStyle::kExtent);

    for (auto style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        QScrollBar* bar = area->verticalScrollBar();
        const QImage shot = bar->grab().toImage();
        const QColor track = shot.pixelColor(bar->width() / 2, bar->height() - 2);
        const QColor thumb = shot.pixelColor(bar->width() / 2, 10);
        EXPECT_EQ(track.name(), scope.window().palette().color(QPalette::Window).name()) << "the track is the window";
        const bool dark = style == UserInterfaceStyle::Dark;
        EXPECT_EQ(thumb.lightness() > track.lightness(), dark) << "the thumb stands out of the track";
    }
}

TEST(TextViewColours, ARunColouredForBothStylesFollowsTheWindowWithoutReportingAnEdit)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    auto* text = new TextView(screen->view());
    text->setGeometry(0, 0, 300, 80);
    text->setText("plain marked");
    text->show();
    const Color mark = Color::dynamic(QColor(200, 0, 0), QColor(255, 160, 160));
    QTextCharFormat format;
    TextView::setForeground(format, mark, text);
    QTextCursor cursor(text->document());
    cursor.setPosition(6);
    // "plain " takes positions 0 to 5, so selecting from 6 to 12 covers exactly the word "marked".
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
    // Made after the merge, so that applying the format is not counted and a signal seen here
    // could come from the style changes alone.
    QSignalSpy edits(text, &TextView::textDidChange);
    // A cursor reports the format of the character before it, so position 8 reads the "a" of
    // "marked", well inside the run. Position 6 would read the space ahead of it.
    const auto markedColour = [&] {
        QTextCursor at(text->document());
        at.setPosition(8);
        return at.charFormat().foreground().color();
    };
    // Dark comes first and again last, so the colour has to change in both directions, whichever
    // style the window started in.
    for (auto style : {UserInterfaceStyle::Dark, UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        EXPECT_EQ(markedColour(), mark.resolved(style)) << "marked, " << int(style);
    }
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(text->text(), "plain marked");
}

TEST(TextFieldGround, AFieldWithoutAFrameShowsTheBoxItLiesOn)
{
    KitScope scope;
    QWidget box;
    box.resize(300, 48);
    QPalette dark = box.palette();
    dark.setColor(QPalette::Window, QColor(0x1D, 0x1B, 0x20));
    box.setPalette(dark);
    box.setAutoFillBackground(true);
    auto* field = new TextField(&box);
    field->setFrame(false);
    field->setGeometry(10, 8, 280, 32);
    field->setText(QStringLiteral("42"));
    box.show();
    QCoreApplication::processEvents();
    const QImage shot = box.grab().toImage();
    // The field covers x 10 to 289 and y 8 to 39 of the box, so this point lies inside it, far to
    // the right of the short "42". It shows the field's ground, not the box's margin or a glyph.
    EXPECT_EQ(shot.pixelColor(250, 24), QColor(0x1D, 0x1B, 0x20)) << "no box of another colour inside";
}
