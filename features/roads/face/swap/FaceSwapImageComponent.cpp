/*
 * Builds one face card and keeps its visible controls in line with two flags. isGenerative chooses
 * between the pick-again button on the picture and the prompt link below it, while isGenerating
 * swaps that link for a label during the wait. Hosts change a flag and call updateMode or
 * updateGenerating, as the flags alone redraw nothing. Taps are passed to the delegate with the
 * card itself, so that one host can serve several cards.
 */
#include "features/roads/face/swap/FaceSwapImageComponent.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/controls/UnderlineTitle.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
constexpr double kCornerRadius = 12;
constexpr int kActionSide = 28;
} // namespace

FaceSwapImageComponent::FaceSwapImageComponent(QWidget* parent) : QWidget(parent)
{
    setUpFromNib();
}

void FaceSwapImageComponent::setUpFromNib()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* frame = new QWidget(this);
    // The fixed square keeps the card's size independent of the picture, which fills it by aspect
    // and may be cut at the edges.
    frame->setFixedSize(kSide, kSide);
    auto* stack = new QGridLayout(frame);
    stack->setContentsMargins(0, 0, 0, 0);
    m_imageView = new ImageView(frame);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(kCornerRadius);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    // Picture, label and action button share grid cell 0, 0 and so overlap. The picture is created
    // first and therefore lies beneath the other two.
    stack->addWidget(m_imageView, 0, 0);

    m_generatingLabel = new Label(localized(QStringLiteral("Generating...")), frame);
    m_generatingLabel->setObjectName(QStringLiteral("generatingLabel"));
    m_generatingLabel->setFont(Typography::font(FontFace::SemiBold, 12));
    m_generatingLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_generatingLabel->setAlignment(Qt::AlignCenter);
    stack->addWidget(m_generatingLabel, 0, 0, Qt::AlignCenter);

    m_actionView = new LayerView(frame);
    m_actionView->setObjectName(QStringLiteral("actionView"));
    m_actionView->setFixedSize(kActionSide, kActionSide);
    // Half the side makes the square a circle: 28 / 2.0 = 14.
    m_actionView->layer().setCornerRadius(kActionSide / 2.0);
    m_actionView->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    m_actionView->setCursor(Qt::PointingHandCursor);
    auto* editIcon = new ImageView(ImageAssets::named(QStringLiteral("gallery-export")), m_actionView);
    editIcon->setRenderingMode(ImageRenderingMode::Template);
    editIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    editIcon->setContentMode(ContentMode::ScaleAspectFit);
    // The icon covers the middle of the button. Letting mouse events pass through it leaves them
    // to m_actionView, which carries the tap recognizer.
    editIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* iconPin = new QHBoxLayout(m_actionView);
    // Margins of 6 on both sides leave 28 - 12 = 16 for the icon.
    iconPin->setContentsMargins(6, 6, 6, 6);
    iconPin->addWidget(editIcon);
    stack->addWidget(m_actionView, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(frame, 0, Qt::AlignHCenter);

    m_regenerateBtn = new Button(localized(QStringLiteral("Edit Prompt")), this);
    m_regenerateBtn->setObjectName(QStringLiteral("regenerateBtn"));
    m_regenerateBtn->setFont(Typography::font(FontFace::Medium, 13));
    m_regenerateBtn->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    m_regenerateBtn->setCursor(Qt::PointingHandCursor);
    underlineTitle(m_regenerateBtn);
    column->addWidget(m_regenerateBtn, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Called once all widgets exist, because both methods use them unchecked. With the default
    // flags the card starts with the action button shown and the label and prompt link hidden.
    updateMode();
    updateGenerating();
    auto* tap = new TapGestureRecognizer(m_actionView);
    tap->addAction([this](GestureRecognizer&) { didTapOnEdit(); });
    connect(m_regenerateBtn, &Button::clicked, this, &FaceSwapImageComponent::editAction);
}

void FaceSwapImageComponent::setImage(const std::optional<Image>& picture)
{
    image = picture;
    // An empty optional becomes an empty Image for the view, while image itself stays empty.
    m_imageView->setImage(picture.value_or(Image()));
}

void FaceSwapImageComponent::updateMode()
{
    if (isGenerative) {
        m_regenerateBtn->show();
        m_actionView->hide();
        // The link has just been shown without regard to isGenerating, so this call hides it again
        // if a picture is still being made.
        updateGenerating();
        return;
    }
    m_actionView->show();
    m_regenerateBtn->hide();
    m_generatingLabel->hide();
}

void FaceSwapImageComponent::updateGenerating()
{
    m_generatingLabel->setVisible(isGenerating);
    // The link needs both conditions. With isGenerative true it disappears while isGenerating is
    // true and returns afterwards; with isGenerative false it stays hidden throughout.
    m_regenerateBtn->setVisible(!isGenerating && isGenerative);
}

void FaceSwapImageComponent::didTapOnEdit()
{
    // With no delegate set, or one that has gone, the tap does nothing.
    if (auto* owner = delegate.get()) owner->faceSwapImageComponentDidTapEdit(*this);
}

void FaceSwapImageComponent::editAction()
{
    if (auto* owner = delegate.get()) owner->faceSwapImageComponentDidTapRegenerate(*this);
}

} // namespace ornivel
