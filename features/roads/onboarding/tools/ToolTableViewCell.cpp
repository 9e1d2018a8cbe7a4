/*
 * Lays out one tool as a card with a picture, two wrapping texts and an arrow, and works out how
 * tall such a row must be. The constructor builds the widgets once; configure then fills them for
 * a tool, and prepareForReuse drops the tool and picture before the row serves another. The stored
 * tool is what showThumbnail and playAnimation read, so both depend on configure having run.
 * rowHeight is static and measures without a cell, using the same fonts and margins as the layout;
 * a change to one must be made in the other.
 */
#include "features/roads/onboarding/tools/ToolTableViewCell.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/focus/FocusRing.h"
#include "ui/samples/AssetAddress.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace ornivel {

namespace {

// The row's frame, shared by the layout and the height a row needs for its texts.
constexpr int kRowSide = 16;
constexpr int kRowVertical = 6;
constexpr int kCardLeft = 12;
constexpr int kCardRight = 16;
constexpr int kCardVertical = 12;
constexpr int kImageSide = 92;
constexpr int kSpacing = 14;
// Used both for the icon's fixed size and for the room rowHeight takes off the text width.
constexpr int kArrowSide = 20;
constexpr int kTextSpacing = 4;

QFont titleFont() { return Typography::font(FontFace::SemiBold, 17); }
QFont descriptionFont() { return Typography::font(FontFace::Regular, 14); }

} // namespace

double ToolTableViewCell::rowHeight(const Tool& tool, double width)
{
    // The arrow's room is kept whether or not it shows, so a reused row never outgrows its height.
    const int textWidth = std::max(1, int(width) - 2 * kRowSide - kCardLeft - kCardRight - kImageSide - 2 * kSpacing - kArrowSide);
    // Measures the text as configure will show it, after localized, wrapped at textWidth; the
    // height of 100000 is there so that it sets no limit. At a width of 400 the text gets 400 - 32
    // - 12 - 16 - 92 - 28 - 20 = 200. A missing or empty text is measured as a space, which keeps
    // one line's height for it.
    const auto height = [textWidth](const QFont& font, const std::optional<QString>& text) {
        const QString shown = text && !text->isEmpty() ? localized(*text) : QStringLiteral(" ");
        return QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, shown).height();
    };
    const int texts = height(titleFont(), tool.feature_name) + kTextSpacing + height(descriptionFont(), tool.description);
    // The vertical margins of row and card add 2 * (6 + 12) = 36, so the usual 124 holds texts up
    // to 88 high. A title of 44 and a description of 54 make 102 with the gap, and the row becomes
    // 138.
    return std::max(kRowHeight, double(texts + 2 * (kRowVertical + kCardVertical)));
}

ToolTableViewCell::ToolTableViewCell(QWidget* parent) : TableViewCell(parent)
{
    auto* card = new LayerView(this);
    card->setObjectName(QStringLiteral("contentContainerView"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    m_contentContainerView = card;
    // The card is what the row looks like: the focus ring goes round it, not round the row's margins.
    FocusRing::setFrame(this, card);

    m_titleImage = new ImageView(card);
    m_titleImage->setObjectName(QStringLiteral("titleImage"));
    m_titleImage->setFixedSize(kImageSide, kImageSide);
    m_titleImage->setContentMode(ContentMode::ScaleAspectFill);
    m_titleImage->setCornerRadius(14);
    m_titleImage->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));

    m_titleLabel = new Label(card);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(titleFont());
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_titleLabel->setTextFormat(Qt::PlainText);
    // A narrow window wraps a long name, as it does the description, rather than cutting it.
    m_titleLabel->setNumberOfLines(0);
    m_descriptionLabel = new Label(card);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFont(descriptionFont());
    m_descriptionLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setNumberOfLines(0);

    m_forwardView = new QWidget(card);
    m_forwardView->setObjectName(QStringLiteral("forwardView"));
    m_forwardIcon = new ImageView(ImageAssets::named(QStringLiteral("forwardIcon")), m_forwardView);
    m_forwardIcon->setObjectName(QStringLiteral("forwardIcon"));
    m_forwardIcon->setFixedSize(kArrowSide, kArrowSide);
    auto* arrow = new QVBoxLayout(m_forwardView);
    arrow->setContentsMargins(0, 0, 0, 0);
    arrow->addWidget(m_forwardIcon);
    // Hidden until updateForwardArrow shows it. A hidden widget takes no room in the layout, so
    // the texts then get more width than rowHeight reckoned with, never less.
    m_forwardView->setHidden(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(kTextSpacing);
    // Equal stretches above and below keep the two texts together and centred vertically beside
    // the picture.
    texts->addStretch(1);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_descriptionLabel);
    texts->addStretch(1);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(kCardLeft, kCardVertical, kCardRight, kCardVertical);
    row->setSpacing(kSpacing);
    row->addWidget(m_titleImage);
    row->addLayout(texts, 1);
    row->addWidget(m_forwardView);

    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(kRowSide, kRowVertical, kRowSide, kRowVertical);
    pin->addWidget(card);
    setCursor(Qt::PointingHandCursor);
    setupViews();
}

// The constructor calls this, and a virtual call made there reaches this version even when a
// subclass overrides it. It needs the icon and the card to exist, so it comes last.
void ToolTableViewCell::setupViews()
{
    m_forwardIcon->setRenderingMode(ImageRenderingMode::Template);
    m_forwardIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    setSelectionStyle(SelectionStyle::None);
    // The cast is unchecked and holds because the constructor stores a LayerView in this pointer;
    // putting another widget type there would break it.
    static_cast<LayerView*>(m_contentContainerView.data())->layer().setCornerRadius(20);
}

void ToolTableViewCell::configure(const Tool& tool)
{
    // Stored first, because showThumbnail and updateForwardArrow take their values from m_tool and
    // not from the argument.
    m_tool = tool;
    showThumbnail();
    // Remote names are shown as plain text; the strings table may translate them.
    m_titleLabel->setText(tool.feature_name ? localized(*tool.feature_name) : QString());
    m_descriptionLabel->setText(tool.description ? localized(*tool.description) : QString());
    updateForwardArrow();
}

void ToolTableViewCell::updateForwardArrow()
{
    const std::optional<qint64> id = m_tool ? m_tool->feature_id : std::nullopt;
    if (!id || *id == 1 || *id == 3 || *id == 4 || *id == 5) m_forwardView->setHidden(false);
}

void ToolTableViewCell::showThumbnail()
{
    AssetAddress::load(m_titleImage, m_tool ? m_tool->feature_thumb : std::nullopt);
}

void ToolTableViewCell::playAnimation()
{
    // Loads into the same image view as the thumbnail, so the animation replaces it until
    // showThumbnail is called.
    AssetAddress::load(m_titleImage, m_tool ? m_tool->feature_GIF : std::nullopt);
}

void ToolTableViewCell::prepareForReuse()
{
    m_tool.reset();
    // Emptied so that the previous tool's picture does not stand beside the next tool's name while
    // its own is loading. The labels need no reset, as configure always sets both.
    m_titleImage->setImage(Image());
}

// Like the three getters after it, defined here because the header only declares Label and
// ImageView, and the conversion from QPointer needs the complete type.
Label* ToolTableViewCell::descriptionLabel() const
{
    return m_descriptionLabel;
}

Label* ToolTableViewCell::titleLabel() const
{
    return m_titleLabel;
}

ImageView* ToolTableViewCell::titleImage() const
{
    return m_titleImage;
}

ImageView* ToolTableViewCell::forwardIcon() const
{
    return m_forwardIcon;
}

} // namespace ornivel
