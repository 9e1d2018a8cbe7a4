#include "tests/support/ScreenChecks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace ornivel::test {

namespace {

bool visibleIn(const QWidget* widget, const QWidget* root)
{
    return widget->isVisibleTo(root->window()) && widget->width() > 0 && widget->height() > 0;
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
        if (label->wordWrap()) {
            fits = metrics.boundingRect(room.adjusted(0, 0, 0, 100000), int(label->alignment()) | Qt::TextWordWrap, text).height()
                   <= room.height() + 1;
        } else {
            int widest = 0;
            for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
            fits = widest <= room.width() + 1;
        }
        if (!fits) cut << label->objectName() + QStringLiteral(": ") + text;
    }
    return cut;
}

bool ScreenChecks::showsText(const QWidget* root, const QString& text)
{
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text && visibleIn(label, root)) return true;
    return false;
}

} // namespace ornivel::test
