#include "platform/kit/views/MessageScroll.h"

#include <QLayout>

#include <algorithm>

namespace ornivel {

namespace {
// The least of the message kept on show, in lines of its font, however short the window.
constexpr int kLeastLines = 2;
} // namespace

MessageScroll::MessageScroll(QWidget* message, QWidget* parent) : ScrollView(parent)
{
    setObjectName(QStringLiteral("messageScroll"));
    // The keys stay on the dialog's buttons; the wheel, a drag and the bar scroll the message.
    setFocusPolicy(Qt::NoFocus);
    setContentView(message);
}

int MessageScroll::messageHeight(int width) const
{
    const QWidget* message = widget();
    if (!message || message->isHidden()) return 0;
    return message->hasHeightForWidth() ? message->heightForWidth(width) : message->sizeHint().height();
}

int MessageScroll::heightForWidth(int width) const
{
    return std::min(messageHeight(width), m_limit);
}

QSize MessageScroll::sizeHint() const
{
    const QWidget* message = widget();
    return {message ? message->sizeHint().width() : 0, heightForWidth(width())};
}

QSize MessageScroll::minimumSizeHint() const
{
    return {0, 0};
}

int MessageScroll::fitCard(QWidget* card, int width, int room)
{
    QLayout* layout = card->layout();
    const auto measure = [&] {
        updateGeometry();
        layout->invalidate();
        return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
    };
    m_limit = QWIDGETSIZE_MAX;
    const int whole = measure();
    if (whole <= room) return whole;
    const QMargins margins = layout->contentsMargins();
    const int full = messageHeight(std::max(1, width - margins.left() - margins.right()));
    const int least = kLeastLines * (widget() ? widget()->fontMetrics().lineSpacing() : 0);
    m_limit = std::max(std::min(least, full), full - (whole - room));
    return std::min(measure(), room);
}

} // namespace ornivel
