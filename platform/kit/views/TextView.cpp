/*
 * Shows editable plain text whose colours follow the light or dark appearance and whose preferred
 * height can follow its content. Edits arrive through textChanged, where one flag separates the
 * user's changes from those made by setText() and another decides whether the layout must ask for
 * the size again. Colours are resolved into the palette and into the formats of the coloured runs
 * whenever the appearance or parent changes or the view is shown. The same scrolling switch steers
 * the scroll bar, the size hint and whether the wheel is passed outwards.
 */
#include "platform/kit/views/TextView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"

#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <vector>

namespace ornivel {

namespace {

// A run's colours in light and in dark, kept in its format beside the brush drawn now.
constexpr int kLightForeground = QTextFormat::UserProperty + 0x0c01;
constexpr int kDarkForeground = kLightForeground + 1;

} // namespace

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent)
{
    // Tab walks on to the next control, as in every form of the system.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The flag silences only the signal. The geometry update below still runs for setText(),
        // since text set from code changes the wanted height just as typing does.
        if (!m_settingText) emit textDidChange();
        if (!m_scrollEnabled) updateGeometry();
    });
}

void TextView::setText(const QString& text)
{
    // setPlainText() emits textChanged before it returns, so the flag has to be up around the
    // whole call and down right after it.
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
}

void TextView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    const auto policy = enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // sizeHint() gives another height once the switch changes, so the enclosing layout has to ask
    // again.
    updateGeometry();
}

QSize TextView::sizeHint() const
{
    QSize hint = QPlainTextEdit::sizeHint();
    if (!m_scrollEnabled) {
        const QMargins m = contentsMargins();
        const int lineHeight = fontMetrics().lineSpacing();
        // An empty text still asks for one line. With 3 lines of 16 points and a document margin
        // of 4, the height is 48 + 8 = 56, plus the top and bottom contents margins.
        const int lines = std::max(1, document()->lineCount());
        hint.setHeight(lines * lineHeight + int(document()->documentMargin() * 2) + m.top() + m.bottom());
    }
    return hint;
}

void TextView::setTextColor(const Color& color)
{
    m_textColor = color;
    applyColors();
}

void TextView::setPlaceholderColor(const Color& color)
{
    m_placeholderColor = color;
    applyColors();
}

// Pushes the colours, resolved for the current style, into the palette and then into the runs. An
// invalid colour leaves its palette role as it is, so a view given no colours keeps the inherited
// ones.
void TextView::applyColors()
{
    QPalette p = palette();
    if (m_textColor.isValid()) p.setColor(QPalette::Text, m_textColor.resolved(this));
    if (m_placeholderColor.isValid()) p.setColor(QPalette::PlaceholderText, m_placeholderColor.resolved(this));
    setPalette(p);
    applyRunColors();
}

// Stores both styles' colours beside the brush, so that applyRunColors() can later switch the run
// from its format alone, without the Color it came from.
void TextView::setForeground(QTextCharFormat& format, const Color& color, const QWidget* view)
{
    format.setForeground(color.resolved(view));
    format.setProperty(kLightForeground, color.resolved(UserInterfaceStyle::Light));
    format.setProperty(kDarkForeground, color.resolved(UserInterfaceStyle::Dark));
}

// Redraws the runs whose brush differs from the colour stored for the current style. Runs without
// stored colours are passed over and keep their brush.
void TextView::applyRunColors()
{
    const int wanted = Appearance::styleOf(this) == UserInterfaceStyle::Dark ? kDarkForeground : kLightForeground;
    struct Run {
        int from;
        int to;
        QColor color;
    };
    // The runs are gathered first and recoloured afterwards, because merging a format can split or
    // join the fragments being walked. The positions stay right meanwhile, as no characters
    // change.
    std::vector<Run> stale;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(wanted)) continue;
            const QColor color = format.colorProperty(wanted);
            if (format.foreground().color() != color)
                stale.push_back({fragment.position(), fragment.position() + fragment.length(), color});
        }
    if (stale.empty()) return;
    // A new colour is no edit: nobody hears of it as a change of the text.
    const QSignalBlocker blocker(this);
    for (const Run& run : stale) {
        QTextCursor cursor(document());
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        // Only the foreground is merged in, so the run keeps its stored light and dark colours for
        // the next switch.
        QTextCharFormat format;
        format.setForeground(run.color);
        cursor.mergeCharFormat(format);
    }
}

bool TextView::event(QEvent* event)
{
    if (event->type() == Appearance::traitChangeEventType() || event->type() == QEvent::ParentChange
        || event->type() == QEvent::Show) applyColors();
    if (event->type() == QEvent::Show) Accessibility::nameByPlaceholder(this, placeholderText());
    return QPlainTextEdit::event(event);
}

// Adds up the laid-out height of the blocks, wrapped lines included, and the margin above and
// below. With a margin of 4 and ten blocks of 16 the sum is 168, which fits a viewport of 168 but
// not one of 167.
bool TextView::textFitsViewport() const
{
    qreal height = 2 * document()->documentMargin();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) height += blockBoundingRect(block).height();
    return height <= viewport()->height();
}

void TextView::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The caret moves before the signal goes out, so listeners find it in its final place. Focus
    // gained by a click leaves the caret alone.
    placeCaretForFocus(event->reason());
    emit editingDidBegin();
}

void TextView::placeCaretForFocus(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) moveCursor(QTextCursor::End);
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit editingDidEnd();
}

void TextView::wheelEvent(QWheelEvent* event)
{
    // Without scrolling, or while the whole text fits, an enclosing scroll view takes the wheel:
    // the text never leaves a box that has room for it.
    if (!m_scrollEnabled || textFitsViewport()) {
        if (m_scrollEnabled) verticalScrollBar()->setValue(verticalScrollBar()->minimum());
        // An ignored wheel event goes on to the parent widget, which is how the enclosing scroll
        // view receives it.
        event->ignore();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

} // namespace ornivel
