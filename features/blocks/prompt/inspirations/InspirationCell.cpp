/*
 * Draws one inspiration as a card: a picture, a shade over its lower half, the prompt on the shade
 * and a Try button in the top right corner. configure() fills the card and keeps the entry, which
 * onTryTapped() later hands to the delegate. prepareForReuse() empties it between entries, and
 * resizeEvent() places the children by hand, as there is no layout.
 */
#include "features/blocks/prompt/inspirations/InspirationCell.h"

#include "features/blocks/prompt/inspirations/InspirationDelegates.h"
#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/GradientView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "platform/kit/base/AccessibleName.h"

namespace ornivel {

namespace {
constexpr double kRadius = 16;
}

// Qt stacks siblings in the order they are made, and members are made in the order the class
// declares them, not the order written here. The picture must therefore be declared first, or it
// would cover the others.
InspirationCell::InspirationCell(QWidget* parent)
    : CollectionViewCell(parent), m_imageView(new ImageView(this)), m_shade(new GradientView({Color(QColor(0, 0, 0, 0)), Color(QColor(0, 0, 0, 190))}, {0.0, 1.0}, this)),
      m_prompt(new Label(this)), m_tryButton(new Button(localized(QStringLiteral("Try")), this))
{
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(kRadius);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    // Clicks pass through the picture, as through the shade and the prompt below, and reach the
    // cell; only the Try button takes its own.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (auto* shade = qobject_cast<GradientView*>(m_shade)) {
        // The gradient runs straight down, from clear to nearly opaque black, so white text stays
        // readable on a bright picture.
        shade->gradient()->setStartPoint(QPointF(0.5, 0));
        shade->gradient()->setEndPoint(QPointF(0.5, 1));
        // Only the lower corners are rounded, to follow the picture's; the shade's top edge lies
        // across the middle of the card.
        shade->layer().setCornerRadii(CornerRadii{0, 0, kRadius, kRadius});
        shade->layer().setMasksToBounds(true);
    }
    m_shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    m_prompt->setFont(Typography::font(FontFace::Medium, 12));
    m_prompt->setTextColor(Color(Qt::white));
    m_prompt->setNumberOfLines(3);
    m_prompt->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tryButton->setObjectName(QStringLiteral("tryBtn"));
    m_tryButton->setFont(Typography::font(FontFace::SemiBold, 12));
    m_tryButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_tryButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    // Half the button's height of 26, which makes its ends round.
    m_tryButton->setCornerRadius(13);
    m_tryButton->setCursor(Qt::PointingHandCursor);
    connect(m_tryButton, &Button::clicked, this, [this] { onTryTapped(); });
}

void InspirationCell::configure(const Inspiration& entry)
{
    inspiration = entry;
    InspirationList::loadImage(m_imageView, entry);
    m_prompt->setText(entry.prompt.value_or(QString()));
    setAccessibleName(entry.prompt.value_or(QString()));
    // Every card has a Try: each says which prompt it tries.
    m_tryButton->setAccessibleName(AccessibleName::ofAction(localized(QStringLiteral("Try")), entry.prompt.value_or(QString())));
}

void InspirationCell::onTryTapped()
{
    // Between prepareForReuse() and the next configure() there is no entry, so a tap then does
    // nothing.
    if (inspiration && delegate) delegate->tryInspiration(*inspiration);
}

void InspirationCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    inspiration.reset();
    m_imageView->setImage(Image());
    m_prompt->setText(QString());
}

void InspirationCell::resizeEvent(QResizeEvent*)
{
    // In a card 160 wide and 201 high the shade starts at 100 and is 101 high: taking h - h / 2
    // leaves no gap when the height is odd. The button spans 102 to 152, 8 from the right edge.
    // The prompt starts at 139 and ends at 193, and its bottom alignment keeps a short text near
    // the lower edge.
    const int w = width(), h = height();
    m_imageView->setGeometry(rect());
    m_shade->setGeometry(0, h / 2, w, h - h / 2);
    m_tryButton->setGeometry(w - 58, 8, 50, 26);
    m_prompt->setGeometry(10, h - 62, w - 20, 54);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

} // namespace ornivel
