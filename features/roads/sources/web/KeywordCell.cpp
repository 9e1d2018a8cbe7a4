/*
 * Draws a keyword as centred text on a pill and works out the size that pill needs. Measuring is
 * static, so chips can be sized without a cell. The label and the measurement share chipFont and
 * kHorizontalPadding; if one stopped using them, the text would no longer fit its chip.
 */
#include "features/roads/sources/web/KeywordCell.h"

#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace ornivel {

namespace {

QFont chipFont()
{
    return Typography::font(FontFace::Medium, 13);
}

} // namespace

KeywordCell::KeywordCell(QWidget* parent) : CollectionViewCell(parent), m_keywordLabel(new Label(this))
{
    m_keywordLabel->setObjectName(QStringLiteral("keywordLabel"));
    m_keywordLabel->setFont(chipFont());
    m_keywordLabel->setTextFormat(Qt::PlainText);
    m_keywordLabel->setAlignment(Qt::AlignCenter);
    m_keywordLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(int(kHorizontalPadding), 0, int(kHorizontalPadding), 0);
    pin->addWidget(m_keywordLabel);
}

void KeywordCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIColor::orNeutral(UIColor::surfaceContainerHigh()).resolved(this));
    // Half a pixel in on each side keeps the antialiased edge inside the cell. The radius is half
    // the remaining height, 15.5 in a cell 32 high, which makes the ends semicircles.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
}

void KeywordCell::configure(const QString& keyword)
{
    m_keywordLabel->setText(keyword);
    // Tool tips take markup; a keyword from outside is shown as the text it is.
    setToolTip(QStringLiteral("<p>%1</p>").arg(keyword.toHtmlEscaped()));
}

QSizeF KeywordCell::sizeFor(const QString& keyword, double maxWidth)
{
    // Text 50.3 wide is rounded up to 51; 28 of padding and 2 to spare make the chip 81 wide, or
    // 60 if maxWidth is 60.
    const double text = std::ceil(QFontMetricsF(chipFont()).horizontalAdvance(keyword));
    return {qMin(maxWidth, text + 2 * kHorizontalPadding + 2), kHeight};
}

} // namespace ornivel
