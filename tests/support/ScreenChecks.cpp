#include "tests/support/ScreenChecks.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/SegmentedControl.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ornivel::test {

namespace {

bool visibleIn(const QWidget* widget, const QWidget* root)
{
    return widget->isVisibleTo(root->window()) && widget->width() > 0 && widget->height() > 0;
}

// What of the widget's frame, in root's coordinates, lies inside root and inside every parent's
// frame on the way to it: what a picture of root can show of it.
QRect visibleArea(const QWidget* widget, const QWidget* root)
{
    QRect area(widget->mapTo(root, QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && parent != root; parent = parent->parentWidget())
        area &= QRect(parent->mapTo(root, QPoint(0, 0)), parent->size());
    return area & root->rect();
}

// Where a label's text stands, in root's coordinates: its lines' box placed by its alignment.
QRect textArea(const QLabel* label, const QWidget* root)
{
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const auto* eliding = qobject_cast<const Label*>(label);
    const QString drawn = eliding ? eliding->visibleText() : label->text();
    const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QSize size = QFontMetrics(label->font())
                           .boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                         int(Qt::AlignLeft | Qt::AlignTop) | wrap, drawn)
                           .size()
                           .boundedTo(QSize(100000, 100000));
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room);
    return placed.translated(label->mapTo(root, QPoint(0, 0)));
}

// Lines drawn as they are given, each within the width, all of them within the height.
bool linesFit(const QString& lines, const QFontMetrics& metrics, const QRect& room)
{
    const QRect needed = metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, lines);
    return needed.width() <= room.width() + 1 && needed.height() <= room.height() + 1;
}

} // namespace

bool ScreenChecks::drew(const QImage& shot, int minimumColours)
{
    if (shot.isNull()) return false;
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    // Every fourth pixel each way is plenty to tell a drawn screen from an empty one.
    for (int y = 0; y < rgb.height(); y += 4) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 4) {
            colours.insert(line[x]);
            if (colours.size() >= minimumColours) return true;
        }
    }
    return false;
}

QStringList ScreenChecks::cutTexts(const QWidget* root)
{
    QStringList cut;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText || !visibleIn(label, root)) continue;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        bool fits = true;
        // A kit label that shortens its text with "…" on purpose is held to what it draws.
        const auto* eliding = qobject_cast<const Label*>(label);
        const QString drawn = eliding ? eliding->visibleText() : text;
        if (drawn != text && drawn.endsWith(QChar(0x2026))) {
            fits = linesFit(drawn, metrics, room);
        } else if (label->wordWrap()) {
            // Measured from the top: centred in the tall measuring room its lines would stand at a
            // fraction of a pixel and the rounded rectangle take one more than they need.
            const int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap;
            fits = metrics.boundingRect(room.adjusted(0, 0, 0, 100000), flags, text).height() <= room.height() + 1;
        } else {
            int widest = 0;
            for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
            fits = widest <= room.width() + 1;
        }
        if (!fits) cut << label->objectName() + QStringLiteral(": ") + text;
    }
    // A button's title is cut where it is drawn shorter than it is, unless the button shortens it
    // on purpose (its tooltip then says it whole) and something of it is left to read; and where
    // its line is taller than the button.
    for (const Button* button : root->findChildren<Button*>()) {
        const QString title = button->title(button->isEnabled() ? ControlState::Normal : ControlState::Disabled);
        if (title.isEmpty() || !visibleIn(button, root)) continue;
        const QString drawn = button->visibleTitle();
        const bool readable = drawn.size() > 1 && drawn != QString(QChar(0x2026));
        const bool squeezed = drawn != title && (!button->titleTruncates() || !readable);
        const bool tooLow = QFontMetrics(button->font()).height() > button->height() + 1;
        if (squeezed || tooLow) cut << button->objectName() + QStringLiteral(": ") + title;
    }
    // A segment's title is drawn shortened to its segment less a margin each side.
    for (const SegmentedControl* segments : root->findChildren<SegmentedControl*>()) {
        if (!visibleIn(segments, root)) continue;
        const QFontMetrics metrics(segments->font());
        for (int i = 0; i < segments->numberOfSegments(); ++i) {
            const QString title = segments->titleForSegment(i);
            if (title.isEmpty()) continue;
            if (metrics.horizontalAdvance(title) > segments->segmentRect(i).width() - 8 ||
                metrics.height() > segments->segmentRect(i).height() + 1)
                cut << segments->objectName() + QStringLiteral(": ") + title;
        }
    }
    // An empty field shows its placeholder, shortened when it does not fit the text's room.
    for (const QLineEdit* field : root->findChildren<QLineEdit*>()) {
        const QString placeholder = field->placeholderText();
        if (!field->text().isEmpty() || placeholder.isEmpty() || !visibleIn(field, root)) continue;
        const QMargins margins = field->textMargins();
        // The room QLineEdit gives its text: the frame less its margins and two pixels each side.
        const int room = field->contentsRect().width() - margins.left() - margins.right() - (field->hasFrame() ? 4 : 0) - 4;
        if (QFontMetrics(field->font()).horizontalAdvance(placeholder) > room + 1)
            cut << field->objectName() + QStringLiteral(": ") + placeholder;
    }
    return cut;
}

bool ScreenChecks::showsText(const QWidget* root, const QString& text)
{
    const QRect picture = root->rect();
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() != text || !visibleIn(label, root)) continue;
        // Shortened with "…", the text is not what the picture shows.
        const auto* eliding = qobject_cast<const Label*>(label);
        if (eliding && eliding->visibleText() != text) continue;
        // Its lines stand inside the picture and inside what every parent shows of it.
        const QRect drawn = textArea(label, root).adjusted(1, 1, -1, -1);
        if (picture.contains(drawn) && visibleArea(label, root).contains(drawn)) return true;
    }
    for (const Button* button : root->findChildren<Button*>()) {
        if (button->visibleTitle() != text || !visibleIn(button, root)) continue;
        const QRect frame(button->mapTo(root, QPoint(0, 0)), button->size());
        if (visibleArea(button, root) == frame) return true;
    }
    return false;
}

namespace {

double luminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

double ScreenChecks::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double ScreenChecks::strongestContrast(const QImage& shot, const QRect& area, const QColor& ground)
{
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(rgb.rect());
    double strongest = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrast(QColor(rgb.pixel(x, y)), ground));
    return strongest;
}

QRect ScreenChecks::frameInShot(const QWidget* widget, const QWidget* root, const QImage& shot)
{
    const double scale = root->width() > 0 ? double(shot.width()) / root->width() : 1;
    const QRectF frame(QPointF(widget->mapTo(root, QPoint(0, 0))), QSizeF(widget->size()));
    return QRectF(frame.topLeft() * scale, frame.size() * scale).toAlignedRect();
}

} // namespace ornivel::test
