/*
 * Shows one prompt of the history as a card: its date, its wrapped text, an optional negative
 * prompt and buttons to delete or copy. configure fills the labels and then layoutRow places them
 * by hand, again on each resize. rowHeight works out the same geometry from the data alone, so the
 * two have to change together or rows will be cut off or leave gaps; both rest on the same
 * constants and text measures. Taps are passed to the delegate with the cell itself.
 */
#include "features/blocks/prompt/history/PromptHistoryCellTableViewCell.h"

#include "features/blocks/prompt/history/PromptHistoryCellTableViewCellDelegate.h"
#include "features/blocks/prompt/history/PromptHistoryDateText.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/views/Label.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ornivel {
namespace {

constexpr int kCardInsetY = 5;
constexpr int kPadding = 12;
constexpr int kDateHeight = 18;
constexpr int kGap = 6;
constexpr int kBadgeGap = 6;

QFont promptFont() { return Typography::font(FontFace::Medium, 15); }
QFont negativeFont() { return Typography::font(FontFace::Regular, 13); }

// The width left for the prompt's text beside the buttons.
int textWidth(double width)
{
    // The floor of 40 keeps the wrapping width positive when the row is very narrow or has no size
    // yet.
    return std::max(40, int(width) - 2 * PromptHistoryCellTableViewCell::kSideInset - 2 * kPadding
                            - PromptHistoryCellTableViewCell::kButtonSize - kGap);
}

int negativeTextWidth(double width)
{
    // The badge's width is rounded up, as in layoutRow, so that measuring and placing use the same
    // number.
    return std::max(20, textWidth(width) - int(std::ceil(PromptHistoryCellTableViewCell::kBadgeWidth)) - kBadgeGap);
}

// Height of the text when wrapped to the width. The rectangle is made 100000 tall so that it sets
// no limit, and the result is at least one line, so an empty text still takes up a row.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    const int height = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
    return std::max(height, metrics.height());
}

// The first line of the negative prompt stands centred on its copy button.
int negativeTextTop()
{
    // Half of what the button is taller than one line; zero when the font is the taller of the
    // two.
    return std::max(0, (PromptHistoryCellTableViewCell::kButtonSize - QFontMetrics(negativeFont()).height()) / 2);
}

int negativeLineHeight(const QString& text, double width)
{
    // The offset of the first line counts as part of the height. A short text still gets the full
    // height of its copy button.
    return std::max(negativeTextTop() + wrappedHeight(negativeFont(), text, negativeTextWidth(width)),
                    PromptHistoryCellTableViewCell::kButtonSize);
}

Button* makeIconButton(const QString& name, const QString& image, const QString& tip, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setImage(ImageAssets::named(image));
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    button->setFixedSize(PromptHistoryCellTableViewCell::kButtonSize, PromptHistoryCellTableViewCell::kButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    return button;
}

} // namespace

PromptHistoryCellTableViewCell::PromptHistoryCellTableViewCell(QWidget* parent)
    : TableViewCell(parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_promptDateLabel = new Label(this);
    m_promptDateLabel->setObjectName(QStringLiteral("promptDateLabel"));
    m_promptDateLabel->setFont(Typography::font(FontFace::SemiBold, 12));
    m_promptDateLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));

    m_promptLabel = new Label(this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setFont(promptFont());
    m_promptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_promptLabel->setNumberOfLines(0);
    m_promptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_negativePromptContainerView = new QWidget(this);
    m_negativePromptContainerView->setObjectName(QStringLiteral("negativePromptContainerView"));
    m_negativeBadge = new ImageView(m_negativePromptContainerView);
    m_negativeBadge->setObjectName(QStringLiteral("negativeBadge"));
    m_negativeBadge->setContentMode(ContentMode::ScaleAspectFit);
    m_negativePromptLabel = new Label(m_negativePromptContainerView);
    m_negativePromptLabel->setObjectName(QStringLiteral("negativePromptLabel"));
    m_negativePromptLabel->setFont(negativeFont());
    m_negativePromptLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_negativePromptLabel->setNumberOfLines(0);
    m_negativePromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_crossButton = makeIconButton(QStringLiteral("crossButton"), QStringLiteral("cross"), tr("Delete"), this);
    KeyboardFocus::setNeverFirst(m_crossButton);
    m_copyPromptButton = makeIconButton(QStringLiteral("copyPromptButton"), QStringLiteral("copyPrompt"), tr("Copy prompt"), this);
    // A child of the container and not of the cell, so it disappears together with the negative
    // prompt.
    m_copyNegativePromptButton = makeIconButton(QStringLiteral("copyNegativePromptButton"), QStringLiteral("copyPrompt"),
                                                tr("Copy negative prompt"), m_negativePromptContainerView);
    connect(m_crossButton, &Button::clicked, this, [this] { didTapPromptCrossButton(); });
    connect(m_copyPromptButton, &Button::clicked, this, [this] { didTapCopyPromptButton(); });
    connect(m_copyNegativePromptButton, &Button::clicked, this, [this] { didTapCopyNegativePromptButton(); });
}

void PromptHistoryCellTableViewCell::configure(const PromptData& prompt, const PromptHistoryDateText& dates)
{
    setDate(prompt.creationTime, dates);
    m_promptLabel->setText(prompt.promptText);
    // Goes by whether there is a value, not by its length: an empty negative prompt still gets its
    // line. rowHeight makes the same test, and layoutRow reads the visibility set here, so this
    // comes before it.
    m_negativePromptContainerView->setVisible(prompt.negativePromptText.has_value());
    if (prompt.negativePromptText) setNegativePrompt(*prompt.negativePromptText);
    // Every row has the same three buttons: each says which prompt it acts on.
    const auto of = [](const QString& action, const QString& text) { return text.trimmed().isEmpty() ? action : action + QLatin1Char(' ') + text.simplified(); };
    // For "red\n  fox" the name becomes "Delete red fox", as runs of white space shrink to one
    // space; a blank prompt leaves plain "Delete".
    m_crossButton->setAccessibleName(of(tr("Delete"), prompt.promptText));
    m_copyPromptButton->setAccessibleName(of(tr("Copy prompt"), prompt.promptText));
    m_copyNegativePromptButton->setAccessibleName(of(tr("Copy negative prompt"), prompt.negativePromptText.value_or(QString())));
    layoutRow();
}

void PromptHistoryCellTableViewCell::setDate(const QDateTime& date, const PromptHistoryDateText& dates)
{
    m_promptDateLabel->setText(dates.text(date));
}

void PromptHistoryCellTableViewCell::setNegativePrompt(const QString& text)
{
    m_negativeBadge->setImage(ImageAssets::named(QStringLiteral("negativeLabelOrangeFilled")));
    // layoutRow cuts this leading space off again with mid(1), so the two have to change together.
    m_negativePromptLabel->setText(QStringLiteral(" ") + text);
}

double PromptHistoryCellTableViewCell::rowHeight(const PromptData& prompt, double width)
{
    // The fixed part is 10 + 24 + 18 + 6 = 58. The taller of prompt text and copy button is added
    // to it, and for a negative prompt another gap of 6 and its line.
    double height = 2 * kCardInsetY + 2 * kPadding + kDateHeight + kGap;
    height += std::max(wrappedHeight(promptFont(), prompt.promptText, textWidth(width)), kButtonSize);
    if (prompt.negativePromptText) height += kGap + negativeLineHeight(*prompt.negativePromptText, width);
    return height;
}

// The height of a one-line prompt without a negative one, at a width where "x" cannot wrap.
double PromptHistoryCellTableViewCell::estimatedRowHeight()
{
    PromptData oneLine;
    oneLine.promptText = QStringLiteral("x");
    return rowHeight(oneLine, 1000);
}

QRect PromptHistoryCellTableViewCell::cardRect() const
{
    return QRect(kSideInset, kCardInsetY, width() - 2 * kSideInset, height() - 2 * kCardInsetY);
}

void PromptHistoryCellTableViewCell::layoutRow()
{
    const QRect card = cardRect();
    const int left = card.left() + kPadding;
    // QRect::right() is one less than left plus width, hence the + 1. A card at x 10 and 300 wide
    // has right() 309, which puts the inner edge at 298.
    const int right = card.right() + 1 - kPadding;
    const int textW = textWidth(width());
    int y = card.top() + kPadding;
    m_promptDateLabel->setGeometry(left, y, textW, kDateHeight);
    m_crossButton->move(right - kButtonSize, y - 6);
    y += kDateHeight + kGap;
    const int promptH = wrappedHeight(promptFont(), m_promptLabel->text(), textW);
    m_promptLabel->setGeometry(left, y, textW, promptH);
    m_copyPromptButton->move(right - kButtonSize, y);
    y += std::max(promptH, kButtonSize);
    // isVisibleTo ignores whether the cell itself is on screen, so a row laid out before it is
    // shown still makes room for the negative prompt.
    if (m_negativePromptContainerView->isVisibleTo(this)) {
        y += kGap;
        // Without the added space the measured text is the one rowHeight was given, so both reach
        // the same height.
        const QString text = m_negativePromptLabel->text().mid(1);
        const int lineH = negativeLineHeight(text, width());
        m_negativePromptContainerView->setGeometry(left, y, right - left, lineH);
        const int badgeTop = (kButtonSize - int(kBadgeHeight)) / 2;
        m_negativeBadge->setGeometry(0, badgeTop, int(std::ceil(kBadgeWidth)), int(kBadgeHeight));
        // Starts 6 - 4 = 2 pixels after the badge; the text's leading space adds the rest of the
        // gap.
        m_negativePromptLabel->setGeometry(int(std::ceil(kBadgeWidth)) + kBadgeGap - 4, negativeTextTop(),
                                           negativeTextWidth(width()), lineH - negativeTextTop());
        m_copyNegativePromptButton->move(right - left - kButtonSize, 0);
    }
}

void PromptHistoryCellTableViewCell::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is a ring filled between two rounded rectangles rather than a stroked path:
    // Qt's raster engine strokes a round corner pixel by pixel, a third of a scrolled history's
    // time.
    const QRectF card(cardRect());
    QPainterPath inner;
    // One pixel in on each side and a radius of 13 instead of 14 share the outer corners' centres,
    // so the ring is equally wide around the curves.
    inner.addRoundedRect(card.adjusted(1, 1, -1, -1), 13, 13);
    QPainterPath ring;
    ring.addRoundedRect(card, 14, 14);
    ring.addPath(inner); // odd-even: the band between the two
    painter.fillPath(inner, UIColor::orNeutral(UIColor::surfaceContainerLow()).resolved(this));
    painter.fillPath(ring, UIColor::orNeutral(UIColor::outlineNonActive()).resolved(this));
    TableViewCell::paintEvent(event);
}

void PromptHistoryCellTableViewCell::resizeEvent(QResizeEvent* event)
{
    TableViewCell::resizeEvent(event);
    // The width decides the wrapping, and with it the position of whatever stands below the
    // prompt.
    layoutRow();
}

void PromptHistoryCellTableViewCell::didTapPromptCrossButton()
{
    // The cell hands over itself and not its prompt, so the delegate has to find the entry from
    // the cell.
    if (delegate) delegate->didTapDelete(this);
}

void PromptHistoryCellTableViewCell::didTapCopyPromptButton()
{
    if (delegate) delegate->didTapCopyPrompt(this);
}

void PromptHistoryCellTableViewCell::didTapCopyNegativePromptButton()
{
    if (delegate) delegate->didTapCopyNegativePrompt(this);
}

} // namespace ornivel
