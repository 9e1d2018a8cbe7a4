/*
 * Draws attributed text through temporary QTextDocuments and opens its links by mouse or keyboard.
 * setAttributedText() styles and stores the runs and gives the bare string to the base label.
 * Painting and hit testing build the same layout with makeTextStorage() and textOrigin(), so a tap
 * finds the character drawn there. A press on a link is remembered until the release, which looks
 * up the link again and passes its address to didTapOnURL.
 */
#include "ui/views/HyperlinkLabel.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/services/LinkOpener.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {

// A family or a size counts as a font; a weight or an underline alone does not.
bool hasFont(const QTextCharFormat& format)
{
    return format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)
        || format.hasProperty(QTextFormat::FontPointSize) || format.hasProperty(QTextFormat::FontPixelSize);
}

std::optional<QUrl> urlValue(const QVariant& value)
{
    // Checks the stored type rather than converting, so a string holding an address is no link
    // under either key.
    if (value.typeId() != QMetaType::QUrl) return std::nullopt;
    return value.toUrl();
}

// Calls fn(block, line, top of the line in the document) for the lines shown, in order, until
// fn returns true; at most maxLines of them when maxLines > 0.
template <typename Fn>
void forEachLine(const QTextDocument& document, int maxLines, Fn fn)
{
    // Counts across paragraphs: with maxLines 2, two one-line paragraphs use up the limit.
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        const QPointF blockOrigin = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            if (maxLines > 0 && count == maxLines) return;
            ++count;
            if (fn(block, layout->lineAt(i), blockOrigin)) return;
        }
    }
}

} // namespace

// Taps go to openURL() unless didTapOnURL is replaced; callers check it, so it may also be empty.
HyperlinkLabel::HyperlinkLabel(QWidget* parent) : Label(parent), didTapOnURL(&HyperlinkLabel::openURL)
{
    m_linkAttributes.setForeground(QColor(Qt::black));
    setNumberOfLines(0);
    // Inside a list the inherited role would be Text; the label's colour is WindowText.
    setForegroundRole(QPalette::WindowText);
}

HyperlinkLabel::~HyperlinkLabel() = default;

std::optional<AttributedText> HyperlinkLabel::attributedText() const
{
    // The runs count only while their string matches the base label's. After a plain setText()
    // with other words, the text comes back without attributes.
    if (m_text && m_text->string() == text()) return m_text;
    if (text().isEmpty()) return std::nullopt;
    return AttributedText(text());
}

void HyperlinkLabel::setAttributedText(const std::optional<AttributedText>& text)
{
    m_text = applyLinkStyle(text);
    setText(m_text ? m_text->string() : QString());
    // Must follow setText(), because firstLinkURL() reads attributedText(), which compares the
    // stored string with text(). Without a link the label takes no focus.
    setFocusPolicy(firstLinkURL() ? Qt::TabFocus : Qt::NoFocus);
    // The same string with other attributes can need another size, which setText() can't tell from
    // the string.
    updateGeometry();
    update();
}

std::optional<AttributedText> HyperlinkLabel::applyLinkStyle(const std::optional<AttributedText>& text) const
{
    if (!text) return std::nullopt;
    AttributedText styled = *text;
    // Ranges first: restyling merges neighbouring runs as it goes.
    QList<AttributedText::Run> links;
    // Only runs with hyperlinkAttributeKey get the link look; those with just the standard link
    // key keep their own.
    for (const AttributedText::Run& run : styled.runs())
        if (run.attributes.property(hyperlinkAttributeKey).isValid()) links << run;
    for (const AttributedText::Run& run : std::as_const(links)) styled.addAttributes(m_linkAttributes, run.start, run.length);

    QTextCharFormat labelFont;
    labelFont.setFont(font(), QTextCharFormat::FontPropertiesAll);
    QList<AttributedText::Run> plain;
    // Read again after the link styling, which may have joined runs or given them a font.
    for (const AttributedText::Run& run : styled.runs())
        if (!hasFont(run.attributes)) plain << run;
    for (const AttributedText::Run& run : std::as_const(plain)) {
        // Only what the run leaves open: an underline or weight it carries stays.
        QTextCharFormat missing;
        // A run with only a bold weight takes family and size from the label and stays bold.
        const auto properties = labelFont.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            if (!run.attributes.hasProperty(it.key())) missing.setProperty(it.key(), it.value());
        styled.addAttributes(missing, run.start, run.length);
    }
    return styled;
}

void HyperlinkLabel::openURL(const QUrl& url)
{
    // The display form leaves out a password in the address, so it doesn't reach the log.
    const QString shown = url.toDisplayString();
    const auto opener = LinkOpener::shared();
    if (!opener->canOpen(url)) {
        Diagnostics::log(QStringLiteral("didTapOnURL"), QStringLiteral("Can't open the URL: ") + shown);
        return;
    }
    const bool opened = opener->open(url);
    Diagnostics::log(QStringLiteral("didTapOnURL"), opened ? QStringLiteral("Opened URL %1 successfully").arg(shown)
                                                           : QStringLiteral("Failed to open URL %1").arg(shown));
}

// Returns null for missing or empty text, which each caller handles. A negative width lays the
// text out without a width limit.
std::unique_ptr<QTextDocument> HyperlinkLabel::layoutDocument(double width) const
{
    const auto text = attributedText();
    if (!text || text->isEmpty()) return nullptr;
    auto document = std::make_unique<QTextDocument>();
    // The default margin would shift the lines and add to the measured size.
    document->setDocumentMargin(0);
    document->setDefaultFont(font());
    QTextOption option;
    // Only the horizontal part matters to the document; textOrigin() applies the vertical one.
    option.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(numberOfLines() == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QTextCursor cursor(document.get());
    // Inserted in order, so positions in the document equal offsets in the string.
    for (const AttributedText::Run& run : text->runs()) cursor.insertText(text->string().mid(run.start, run.length), run.attributes);
    document->setTextWidth(width);
    document->size(); // lays the text out now, so its lines can be read
    return document;
}

std::unique_ptr<QTextDocument> HyperlinkLabel::makeTextStorage() const
{
    return layoutDocument(contentsRect().width());
}

double HyperlinkLabel::shownHeight(const QTextDocument& document) const
{
    if (numberOfLines() <= 0) return document.size().height();
    double bottom = 0;
    forEachLine(document, numberOfLines(), [&](const QTextBlock&, const QTextLine& line, const QPointF& origin) {
        // Each line overwrites the last, leaving the bottom of the final line shown: three lines
        // of 20 with a limit of 2 give 40.
        bottom = origin.y() + line.rect().bottom();
        return false;
    });
    return bottom;
}

QPointF HyperlinkLabel::textOrigin(const QTextDocument& document) const
{
    const QRectF area = contentsRect();
    // With an area of 60 and text of 20, 40 is free: bottom alignment moves the text by 40,
    // centring by 20. Text taller than the area makes this negative and starts above it.
    const double free = area.height() - shownHeight(document);
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    double y = area.top();
    if (vertical & Qt::AlignBottom) y += free;
    else if (!(vertical & Qt::AlignTop)) y += free / 2;
    return QPointF(area.left(), y);
}

std::optional<qsizetype> HyperlinkLabel::characterIndex(const QPointF& location) const
{
    const auto document = makeTextStorage();
    if (!document) return std::nullopt;
    const QPointF point = location - textOrigin(*document);
    std::optional<qsizetype> found;
    forEachLine(*document, numberOfLines(), [&](const QTextBlock& block, const QTextLine& line, const QPointF& origin) {
        const QRectF lineRect = line.rect().translated(origin);
        // The bottom edge is excluded, so a point on the border of two lines belongs to the lower
        // one.
        if (point.y() < lineRect.top() || point.y() >= lineRect.bottom()) return false;
        const double x = point.x() - origin.x();
        const int index = line.xToCursor(x, QTextLine::CursorOnCharacter);
        if (index >= line.textStart() && index < line.textStart() + line.textLength()) {
            // Only a tap inside the character's own box counts, not one beside the line's end.
            const double a = line.cursorToX(index);
            const double b = line.cursorToX(index + 1);
            // The next cursor position lies to the left in right-to-left text, hence min and max.
            // A paragraph break takes one position, so in "ab\ncd" the d is 3 + 1 = 4.
            if (x >= std::min(a, b) && x < std::max(a, b)) found = block.position() + index;
        }
        // The line at this height was found, so the search ends even if no character was hit.
        return true;
    });
    return found;
}

std::optional<QUrl> HyperlinkLabel::linkAt(const QPointF& location) const
{
    const auto text = attributedText();
    if (!text || text->length() < 1) return std::nullopt;
    const auto index = characterIndex(location);
    if (!index) return std::nullopt;
    // The standard key wins; the other is tried when it holds no QUrl.
    if (auto url = urlValue(text->attribute(AttributedText::linkAttributeKey, *index))) return url;
    return urlValue(text->attribute(hyperlinkAttributeKey, *index));
}

// Keys have no position to point with, so they act on the first link in text order.
std::optional<QUrl> HyperlinkLabel::firstLinkURL() const
{
    const auto text = attributedText();
    if (!text) return std::nullopt;
    for (const AttributedText::Run& run : text->runs()) {
        if (auto url = urlValue(run.attributes.property(AttributedText::linkAttributeKey))) return url;
        if (auto url = urlValue(run.attributes.property(hyperlinkAttributeKey))) return url;
    }
    return std::nullopt;
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, so that one is ignored. Auto-repeat is refused,
    // so holding a key opens the link once.
    const bool opens = (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                    && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat();
    const auto url = opens ? firstLinkURL() : std::nullopt;
    if (!url) return Label::keyPressEvent(event);
    event->accept();
    if (didTapOnURL) didTapOnURL(*url);
}

std::optional<QUrl> HyperlinkLabel::linkURL(const QList<Touch>& touches) const
{
    if (touches.isEmpty()) return std::nullopt;
    QList<Touch> sorted = touches;
    // The latest touch decides; being stable, the sort lets the later entry win on equal
    // timestamps.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Touch& a, const Touch& b) { return a.timestamp < b.timestamp; });
    return linkAt(sorted.last().location);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressOnLink = event->button() == Qt::LeftButton && linkAt(event->position()).has_value();
    // Claiming the press is what brings the release here; other presses go on to the parent.
    if (m_pressOnLink) event->accept();
    else Label::mousePressEvent(event);
}

void HyperlinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Clears the flag whatever follows, so one press serves one release. The link is looked up at
    // the release point: sliding off it opens nothing.
    const bool pressed = std::exchange(m_pressOnLink, false);
    const auto url = pressed ? linkURL({Touch{event->position(), event->timestamp()}}) : std::nullopt;
    if (!url) {
        Label::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (didTapOnURL) didTapOnURL(*url);
}

void HyperlinkLabel::paintEvent(QPaintEvent*)
{
    const auto document = makeTextStorage();
    if (!document) return;
    QPainter painter(this);
    const QPointF origin = textOrigin(*document);
    painter.translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document layout draws text without a colour of its own in the Text role, while the
    // label's colour sits in its foreground role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    // Given in the shifted coordinates, hence the negative left edge. The height cuts off lines
    // beyond the limit, which the document still contains.
    context.clip = QRectF(QPointF(-origin.x(), 0), QSizeF(width(), shownHeight(*document)));
    painter.setClipRect(context.clip);
    document->documentLayout()->draw(&painter, context);
}

QSize HyperlinkLabel::sizeHint() const
{
    const auto document = layoutDocument(-1);
    if (!document) return Label::sizeHint();
    const QMargins m = contentsMargins();
    // Rounded up, since a width short by a fraction could force a wrap.
    return QSize(int(std::ceil(document->idealWidth())) + m.left() + m.right(),
                 int(std::ceil(shownHeight(*document))) + m.top() + m.bottom());
}

QSize HyperlinkLabel::minimumSizeHint() const
{
    // A single line can't wrap, so it needs its full width; wrapped text may shrink in width and
    // asks for the height at the present one.
    if (numberOfLines() == 1) return sizeHint();
    return QSize(0, heightForWidth(width()));
}

bool HyperlinkLabel::hasHeightForWidth() const
{
    return numberOfLines() != 1;
}

int HyperlinkLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Margins come off before the layout and return afterwards: a width of 200 with side margins
    // of 10 wraps at 180.
    const auto document = layoutDocument(width - m.left() - m.right());
    if (!document) return Label::heightForWidth(width);
    return int(std::ceil(shownHeight(*document))) + m.top() + m.bottom();
}

} // namespace ornivel
