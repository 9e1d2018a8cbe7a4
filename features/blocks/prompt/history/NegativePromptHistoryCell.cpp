/*
 * Lays out and paints one history row: a rounded card with the prompt on the left and a round
 * badge with the tag count on the right. The positions are computed by hand from the constants
 * below, and rowHeight uses the same constants, font and text setup, so that the height given to
 * the table fits what layoutRow places. A change to the insets, the font or the line spacing has
 * to reach both. The card and the badge's disc are painted by the cell itself, beneath its child
 * labels.
 */
#include "features/blocks/prompt/history/NegativePromptHistoryCell.h"

#include "platform/kit/views/Label.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {
namespace {

constexpr int kCardInsetY = 5;
constexpr int kPadding = 14;
constexpr int kBadgeSize = 24;
constexpr int kGap = 10;

QFont promptFont() { return Typography::font(FontFace::Medium, 15); }

// The width left for the text after the insets, the padding, the badge and the gap. A row 360 wide
// gives 360 - 32 - 28 - 24 - 10 = 266. The badge's room is kept even without tags, so the wrapping
// does not depend on them, and the floor of 40 keeps the width positive in a very narrow row.
int textWidth(double width) { return std::max(40, int(width) - 2 * NegativePromptHistoryCell::kSideInset - 2 * kPadding - kBadgeSize - kGap); }

void showText(Label* label, const QString& text)
{
    // The format is set back to plain before the text goes in, so a prompt with angle brackets is
    // shown as typed even in a reused cell whose line spacing had made it rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    setLineSpacing(label, NegativePromptHistoryCell::kLineSpacing);
}

} // namespace

NegativePromptHistoryCell::NegativePromptHistoryCell(QWidget* parent)
    : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_promptLabel = new Label(this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setFont(promptFont());
    m_promptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_promptLabel->setNumberOfLines(0);
    m_promptLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // In rich text (for the line spacing) a label would keep the presses that pick the row.
    m_promptLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_tagView = new QWidget(this);
    m_tagView->setObjectName(QStringLiteral("tagView"));
    m_tagView->setFixedSize(kBadgeSize, kBadgeSize);
    m_tagCountLabel = new Label(m_tagView);
    m_tagCountLabel->setObjectName(QStringLiteral("tagCountLabel"));
    m_tagCountLabel->setFont(Typography::font(FontFace::SemiBold, 12));
    m_tagCountLabel->setTextColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_tagCountLabel->setAlignment(Qt::AlignCenter);
    m_tagCountLabel->setGeometry(0, 0, kBadgeSize, kBadgeSize);
}

void NegativePromptHistoryCell::configure(const NegativePromptData& prompt)
{
    showText(m_promptLabel, prompt.negativePromptText.value_or(QString()));
    m_tagView->setVisible(!prompt.tags.isEmpty());
    if (!prompt.tags.isEmpty()) m_tagCountLabel->setText(QString::number(prompt.tags.size()));
    // New text can need another height without the cell being resized, so the layout is redone
    // here as well as in resizeEvent.
    layoutRow();
}

double NegativePromptHistoryCell::rowHeight(const NegativePromptData& prompt, double width)
{
    Label measure;
    measure.setFont(promptFont());
    measure.setNumberOfLines(0);
    showText(&measure, prompt.negativePromptText.value_or(QString()));
    const int text = std::max(measure.heightForWidth(textWidth(width)), kBadgeSize);
    return 2 * kCardInsetY + 2 * kPadding + text;
}

void NegativePromptHistoryCell::layoutRow()
{
    const QRect card(kSideInset, kCardInsetY, width() - 2 * kSideInset, height() - 2 * kCardInsetY);
    const QRect inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // Limits the text to the card's inner height, and the next line centres it there when it is
    // shorter.
    const int textHeight = std::min(inner.height(), m_promptLabel->heightForWidth(textWidth(width())));
    m_promptLabel->setGeometry(inner.left(), inner.top() + (inner.height() - textHeight) / 2, textWidth(width()), textHeight);
    // QRect::right() is one less than the true edge, hence the + 1. In a row 360 wide the inner
    // area runs from 30 to 330, so the badge starts at 306, 10 past the end of the text at 296.
    m_tagView->move(inner.right() + 1 - kBadgeSize, inner.top() + (inner.height() - kBadgeSize) / 2);
}

void NegativePromptHistoryCell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel shift and the size reduced by 1 put the outline's centre on pixel centres, so
    // the one-pixel line stays sharp and inside the card.
    const QRectF card(kSideInset + 0.5, kCardInsetY + 0.5, width() - 2 * kSideInset - 1, height() - 2 * kCardInsetY - 1);
    QPainterPath path;
    path.addRoundedRect(card, 14, 14);
    painter.fillPath(path, UIColor::orNeutral(UIColor::surfaceContainerLow()).resolved(this));
    painter.setPen(QPen(UIColor::orNeutral(UIColor::outlineNonActive()).resolved(this), 1));
    painter.drawPath(path);
    // isVisibleTo asks whether the badge itself was hidden by configure, regardless of whether the
    // cell's own ancestors are showing.
    if (m_tagView->isVisibleTo(this)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIColor::orNeutral(UIColor::primary()).resolved(this));
        painter.drawEllipse(QRectF(m_tagView->geometry()));
    }
    TableViewCell::paintEvent(event);
}

void NegativePromptHistoryCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

} // namespace ornivel
