/*
 * Checks the text helpers: finding words, colouring them in a text view, paragraph styles in
 * labels, texts set by localisation key, and the tracking of unsaved edits. Positions in text are
 * counted in UTF-16 units throughout, which is why an emoji appears in the samples. Formats are
 * read back from the view's own document, and label styles by parsing the label's HTML into a
 * fresh one. Signal spies show that changes made from code are not reported as typing. Strings put
 * into the shared Localizable stay there, so their keys carry a prefix of their own.
 */
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/TextField.h"
#include "platform/kit/views/TextView.h"
#include "ui/style/DetailObjectManager.h"
#include "ui/style/LocalizedText.h"
#include "ui/style/TextStyling.h"
#include "ui/style/UIColor.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace ornivel {
namespace {

// The position must be that of an existing character, from 0 to the length less one, because the
// cursor is set one past it.
QTextCharFormat formatAt(QPlainTextEdit& view, int position)
{
    QTextCursor cursor(view.document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

TEST(WordRanges, FindsCaseInsensitiveOccurrencesWithoutOverlap)
{
    struct Case {
        QString text, word;
        QList<TextRange> expected;
    };
    // Matches inside longer words count, as in "catalog". After a match the search goes on behind
    // it, so "aaaa" gives 0 and 2 but not 1. An empty word finds nothing instead of matching
    // everywhere. The emoji takes two units and the space one, so "cat" starts at 3.
    const Case cases[] = {
        {"Cat catalog CAT", "cat", {{0, 3}, {4, 3}, {12, 3}}},
        {"aaaa", "aa", {{0, 2}, {2, 2}}},
        {"a dog", "cat", {}},
        {"cat", "", {}},
        {"\U0001F600 cat", "CAT", {{3, 3}}}, // positions count UTF-16 units
    };
    for (const auto& c : cases) EXPECT_EQ(ranges(c.text, c.word), c.expected) << c.text.toStdString();
}

TEST(WordHighlighting, ColoursTheTextAndTheWordsAndSetsTheFontToTheEnd)
{
    TextView view;
    QFont font = view.font();
    font.setPointSize(23);
    view.setFont(font);
    view.setText(QStringLiteral("bad words, BAD day \U0001F600"));
    // The spies are created after the text is set, so they count only what the highlighting
    // causes.
    QSignalSpy edits(&view, &TextView::textDidChange);
    QSignalSpy changes(&view, &QPlainTextEdit::textChanged);

    const QColor red(255, 0, 0);
    // "bad" is found at 0 and 11, and "words, bad" at 4 with ten characters, up to 13. The two
    // overlap on the second "bad", and position 15 is the first letter of "day", outside both.
    highlightWords(&view, {"bad", "words, bad"}, Color(red));

    const QColor onSurface = UIColor::onSurface()->resolved(&view);
    const QColor blue(0, 0, 255);
    // Colouring may touch formats only, so the text has to come through unchanged, emoji included.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("bad words, BAD day \U0001F600"));
    EXPECT_EQ(formatAt(view, 0).foreground().color(), red);
    EXPECT_EQ(formatAt(view, 4).foreground().color(), red);   // the later word wins over the gap
    EXPECT_EQ(formatAt(view, 11).foreground().color(), red);
    EXPECT_EQ(formatAt(view, 15).foreground().color(), onSurface);
    const int last = int(view.toPlainText().size()) - 1;      // the emoji's second unit
    EXPECT_EQ(formatAt(view, last).font().pointSize(), 23);
    EXPECT_EQ(formatAt(view, last).foreground().color(), onSurface);
    // Neither the view's own signal for edits nor Qt's textChanged may fire, or colouring would
    // look like an edit to whoever listens.
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(changes.count(), 0);

    // Again with no words: the earlier colours are gone.
    highlightWords(&view, {}, Color(blue));
    EXPECT_EQ(formatAt(view, 0).foreground().color(), onSurface);
    EXPECT_EQ(formatAt(view, 0).font().pointSize(), 23);
}

TEST(LabelParagraphs, ReplaceFormattingByPlainTextWithOneStyle)
{
    Label label;
    label.setTextFormat(Qt::RichText);
    label.setText(QStringLiteral("<span style=\"color:#ff0000\">red</span> and plain"));

    // The text is reduced to its plain characters before the style is applied, so the red span is
    // lost on purpose and one paragraph style is left.
    setLineSpacing(&label, 6);
    EXPECT_EQ(plainTextOf(&label), QStringLiteral("red and plain"));
    EXPECT_FALSE(label.text().contains(QStringLiteral("#ff0000")));
    QTextDocument shown;
    // The label holds HTML after the call, so the spacing is read by parsing that text as Qt
    // would.
    shown.setHtml(label.text());
    EXPECT_EQ(shown.begin().blockFormat().lineHeightType(), int(QTextBlockFormat::LineDistanceHeight));
    EXPECT_EQ(shown.begin().blockFormat().lineHeight(), 6);

    // The second style takes the place of the first. Qt counts proportional height in percent, so
    // 1.5 becomes 150.
    setLineHeightMultiple(&label, 1.5);
    shown.setHtml(label.text());
    EXPECT_EQ(shown.begin().blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    EXPECT_EQ(shown.begin().blockFormat().lineHeight(), 150);

    // Markup in a plain text stays visible text.
    Label plain(QStringLiteral("<b>not bold</b>"));
    setLineSpacing(&plain, 2);
    // The brackets must be escaped when the label's HTML is made, or the words would turn bold and
    // the tags would vanish.
    EXPECT_EQ(plainTextOf(&plain), QStringLiteral("<b>not bold</b>"));
}

TEST(LocalizedKeys, SetTheTranslationOrTheKeyOrNothing)
{
    Localizable::shared().insert(QStringLiteral("test.greeting"), QStringLiteral("Hello"));
    Button button;
    Label label;
    TextView view;
    TextField field;
    QSignalSpy edits(&view, &TextView::textDidChange);

    setLocalizedTextKey(&button, QStringLiteral("Cancel"));
    // Compared with the lookup itself, so the check holds whatever the translation of Cancel is.
    EXPECT_EQ(button.title(ControlState::Normal), localized(QStringLiteral("Cancel")));
    setLocalizedTextKey(&label, QStringLiteral("test.greeting"));
    EXPECT_EQ(label.text(), QStringLiteral("Hello"));
    // A key without a translation is shown as it stands, so the gap can be seen on screen.
    setLocalizedTextKey(&view, QStringLiteral("test.no-such-key"));
    EXPECT_EQ(view.toPlainText(), QStringLiteral("test.no-such-key"));
    EXPECT_EQ(edits.count(), 0); // set from code, not typed
    setLocalizedPlaceholderKey(&field, QStringLiteral("test.greeting"));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("Hello"));
    setLocalizedPlaceholderKey(&view, QStringLiteral("test.greeting"));
    EXPECT_EQ(view.placeholderText(), QStringLiteral("Hello"));

    // No key clears the text that was set before, and does not leave "Hello" standing.
    setLocalizedTextKey(&label, std::nullopt);
    EXPECT_TRUE(label.text().isEmpty());
}

TEST(DetailObjectManager, StartsWithoutUnsavedEdits)
{
    // The manager needs a type that can be compared: the defaulted operator covers both fields, so
    // a change in either one counts as an edit.
    struct Detail {
        QString prompt;
        int steps = 0;
        bool operator==(const Detail&) const = default;
    };
    DetailObjectManager<Detail> manager(Detail{"a fox", 30});
    EXPECT_FALSE(manager.hasUnsavedEdits());
    manager.detailObject.steps = 40;
    EXPECT_TRUE(manager.hasUnsavedEdits());
    // Copying the edited object over the original makes it the new state to compare with, so the
    // same 40 steps no longer count as unsaved.
    manager.originalObject = manager.detailObject;
    EXPECT_FALSE(manager.hasUnsavedEdits());
}

} // namespace
} // namespace ornivel
