/*
 * Builds one card of the grid, places its parts by hand and fills them for each item. The
 * constructor creates the children once, resizeEvent() positions them because no layout does, and
 * configure() overwrites what the item shows. A tap on the heart flips the button at once and
 * reports the new state to the delegate. The cell stores nothing itself, so the listener has to
 * have the card configured again when the change does not hold.
 */
#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"

#include "features/blocks/pickers/ModelStyleThumbnail.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "platform/kit/base/AccessibleName.h"

namespace ornivel {

namespace {
// The heart and the title band keep these pixel sizes whatever the size of the card.
constexpr int kHeartSize = 32;
constexpr int kHeartMargin = 6;
constexpr int kTitleBandHeight = 30;
} // namespace

ModelStyleItemCollectionViewCell::ModelStyleItemCollectionViewCell(QWidget* parent) : CollectionViewCell(parent)
{
    m_contentContainerView = new QWidget(this);
    m_contentContainerView->setObjectName(QStringLiteral("contentContainerView"));
    Layer& card = LayerHost::of(m_contentContainerView).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    card.setCornerRadius(kCornerRadius);

    m_itemBackgroundImageView = new ImageView(m_contentContainerView);
    m_itemBackgroundImageView->setObjectName(QStringLiteral("itemBackgroundImageView"));
    // Fills the card and crops the excess, so a thumbnail of other proportions leaves no empty
    // bars.
    m_itemBackgroundImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_itemBackgroundImageView->setCornerRadius(kCornerRadius);

    // A dark band keeps the white name readable on any thumbnail. In dark mode black would vanish
    // into the sheet wherever the picture has not come, so the band there is a lighter grey.
    m_titleBand = new QWidget(m_contentContainerView);
    m_titleBand->setObjectName(QStringLiteral("titleBand"));
    Layer& band = LayerHost::of(m_titleBand).backLayer();
    band.setBackgroundColor(Color::dynamic(QColor(0, 0, 0, 140), QColor(0x49, 0x45, 0x4F, 200)));
    band.setCornerRadii(CornerRadii{0, 0, kCornerRadius, kCornerRadius});

    m_titleLabel = new Label(m_titleBand);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 13));
    m_titleLabel->setTextColor(Color(QColor(Qt::white)));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The cell's own child, not the card's: a screen reader reads it beside the style it marks,
    // after it, not inside the style's choice.
    m_favouriteButton = new Button(this);
    m_favouriteButton->setObjectName(QStringLiteral("favouriteButton"));
    m_favouriteButton->setImage(ImageAssets::named(QStringLiteral("heartUnselected")), ControlState::Normal);
    m_favouriteButton->setImage(ImageAssets::named(QStringLiteral("heartSelected")), ControlState::Selected);
    m_favouriteButton->setFixedSize(kHeartSize, kHeartSize);
    m_favouriteButton->setAccessibleName(localized(QStringLiteral("Favourite")));
    m_favouriteButton->setContentInsets(QMargins());
    m_favouriteButton->setCursor(Qt::PointingHandCursor);
    m_favouriteButton->setToolTip(QStringLiteral("Favourite"));
    connect(m_favouriteButton, &Button::clicked, this, &ModelStyleItemCollectionViewCell::didTapFavouriteButton);

    m_selectedView = new QWidget(m_contentContainerView);
    m_selectedView->setObjectName(QStringLiteral("selectedView"));
    // The frame covers the whole card and would otherwise take the clicks meant for what lies
    // under it.
    m_selectedView->setAttribute(Qt::WA_TransparentForMouseEvents);
    Layer& frame = LayerHost::of(m_selectedView).backLayer();
    frame.setBorderWidth(3);
    frame.setBorderColor(UIColor::orNeutral(UIColor::primary()));
    frame.setCornerRadius(kCornerRadius);
    m_selectedView->hide();
}

void ModelStyleItemCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    // A 120 by 120 cell gives a card of 112 by 112 at (4, 4). Two neighbouring cards are therefore
    // 8 pixels apart, although the grid adds no spacing of its own.
    const QRect card = rect().adjusted(kCardInset, kCardInset, -kCardInset, -kCardInset);
    m_contentContainerView->setGeometry(card);
    // Children of the card are placed from its own corner, so its offset is dropped here. The
    // heart is a child of the cell and is placed from the card's rectangle instead.
    const QRect inside(QPoint(0, 0), card.size());
    m_itemBackgroundImageView->setGeometry(inside);
    m_selectedView->setGeometry(inside);
    m_titleBand->setGeometry(0, inside.height() - kTitleBandHeight, inside.width(), kTitleBandHeight);
    m_titleLabel->setGeometry(6, 0, inside.width() - 12, kTitleBandHeight);
    // QRect::right() lies one pixel inside the real edge, hence the + 1. In the 120-pixel cell it
    // is 115, so the heart starts at 115 + 1 - 32 - 6 = 78 and ends at 110, 6 pixels short of the
    // card's edge at 116.
    m_favouriteButton->move(card.right() + 1 - kHeartSize - kHeartMargin, card.top() + kHeartMargin);
    // Stacking counts among siblings only: the frame rises above the picture and the band within
    // the card, then the heart above the card as a whole.
    m_selectedView->raise();
    m_favouriteButton->raise();
}

void ModelStyleItemCollectionViewCell::toggleFavourite()
{
    // Flipped before the delegate is called, so the delegate hears the new state: a tap on an
    // empty heart reports true.
    m_favouriteButton->setSelected(!m_favouriteButton->isSelected());
    if (auto* d = delegate.get()) d->didToggleFavourite(this, m_favouriteButton->isSelected());
}

void ModelStyleItemCollectionViewCell::configure(const QString& imagePath, const QString& title, bool isSelected,
                                                 bool isFavourite)
{
    m_imageAddress = ModelStyleThumbnail::address(Settings::shared().assetHost, imagePath);
    if (m_imageAddress.isEmpty()) {
        // A request left from the card's previous item could still deliver its picture, so it is
        // cancelled before the image is cleared.
        ImageLoader::shared().cancel(m_itemBackgroundImageView);
        m_itemBackgroundImageView->setImage(Image());
    } else {
        ImageLoader::shared().setImage(m_itemBackgroundImageView, m_imageAddress);
    }
    m_titleLabel->setText(title);
    // Without a title the band goes too, or an empty strip would lie across the picture.
    m_titleBand->setVisible(!title.isEmpty());
    // Every card has a heart: each says whose it is.
    m_favouriteButton->setAccessibleName(AccessibleName::ofAction(localized(QStringLiteral("Favourite")), title));
    m_favouriteButton->show();
    m_selectedView->setVisible(isSelected);
    m_favouriteButton->setSelected(isFavourite);
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    // Set for both values, since a reused card may have stood for the selected item before.
    Accessibility::setSelected(this, isSelected);
    Accessibility::setRole(m_favouriteButton, Accessibility::Role::ToggleButton);
}

// Only forwards to the virtual toggleFavourite(), so a subclass that overrides that method also
// changes what a tap does.
void ModelStyleItemCollectionViewCell::didTapFavouriteButton() { toggleFavourite(); }

} // namespace ornivel
