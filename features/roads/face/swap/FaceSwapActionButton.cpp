/*
 * Draws a rounded button holding a spinner, an icon and a title, and restyles it as the swap moves
 * along. The constructor builds the widgets first and then fills in the resting look, so later
 * calls use the widget pointers without checks. After that currentState is the input: writing it
 * changes nothing on screen until updateState runs, which resets the colours, picks the look for
 * the state and pushes it to the widgets.
 */
#include "features/roads/face/swap/FaceSwapActionButton.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/UserInteraction.h"
#include "ui/controls/SpinnerView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>

namespace ornivel {

namespace {
constexpr int kIconSide = 22;
constexpr double kCornerRadius = 16;
} // namespace

FaceSwapActionButton::FaceSwapActionButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("actionButton"));
    loadFromNib();
    // Must follow loadFromNib, whose widgets it writes to. configure is virtual, but during
    // construction C++ runs this class's version, so a subclass override takes effect only when
    // called later.
    configure();
}

void FaceSwapActionButton::loadFromNib()
{
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_backgroundContainer = new LayerView(this);
    m_backgroundContainer->setObjectName(QStringLiteral("backgroundContainer"));
    m_backgroundContainer->layer().setCornerRadius(kCornerRadius);
    m_backgroundContainer->setFixedHeight(kHeight);
    pin->addWidget(m_backgroundContainer);

    auto* row = new QHBoxLayout(m_backgroundContainer);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // This stretch and the equal one after the title keep the group centred. A Qt layout gives
    // hidden widgets no room, so the group recentres when the spinner or the icon goes.
    row->addStretch(1);
    m_animationView = new SpinnerView(m_backgroundContainer);
    m_animationView->setObjectName(QStringLiteral("animationView"));
    m_animationView->setFixedSize(kIconSide, kIconSide);
    row->addWidget(m_animationView);
    m_imageView = new ImageView(m_backgroundContainer);
    m_imageView->setObjectName(QStringLiteral("indicatorImageView"));
    m_imageView->setFixedSize(kIconSide, kIconSide);
    m_imageView->setContentMode(ContentMode::ScaleAspectFit);
    row->addWidget(m_imageView);
    m_titleLabel = new Label(m_backgroundContainer);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 16));
    row->addWidget(m_titleLabel);
    row->addStretch(1);
    setCursor(Qt::PointingHandCursor);
}

void FaceSwapActionButton::configure()
{
    // titleText is read here and not in updateState, which sets its own titles.
    m_titleLabel->setText(localized(titleText));
    indicatorImage = ImageAssets::named(QStringLiteral("arrow-swap-horizontal"));
    applyDefaultColors();
    updateIndicatorImage();
    m_animationView->setVisible(showLoading);
}

void FaceSwapActionButton::applyDefaultColors()
{
    m_imageView->setRenderingMode(ImageRenderingMode::Template);
    m_imageView->setTintColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    m_backgroundContainer->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    m_backgroundContainer->update();
}

void FaceSwapActionButton::updateIndicatorImage()
{
    m_imageView->setVisible(indicatorImage.has_value());
    // With no icon the last picture stays in the view, but the view is hidden, so nothing stale
    // shows.
    if (indicatorImage) m_imageView->setImage(*indicatorImage);
}

void FaceSwapActionButton::setEnabledLook(bool enabled)
{
    // The field hides QWidget::isEnabled(), so it is read without parentheses.
    isEnabled = enabled;
    UserInteraction::setEnabled(this, enabled);
    ViewAlpha::setAlpha(this, enabled ? 1.0 : kDisabledAlpha);
}

void FaceSwapActionButton::updateState()
{
    const QString swapTitle = localized(QStringLiteral("Swap Faces"));
    const Image swapIcon = ImageAssets::named(QStringLiteral("arrow-swap-horizontal"));
    // Runs before the switch because swapped paints its own colours; without this reset a return
    // from swapped to default_ would keep the success colours.
    applyDefaultColors();
    switch (currentState) {
    case FaceSwapActionState::loading:
        indicatorImage.reset();
        m_titleLabel->setText(swapTitle);
        showLoading = true;
        // Busy keeps full opacity and input on; only disabled dims the button, to 0.38.
        setEnabledLook(true);
        break;
    case FaceSwapActionState::swapped:
        indicatorImage = ImageAssets::named(QStringLiteral("tickWhiteThin"));
        m_titleLabel->setText(localized(QStringLiteral("Swapped!")));
        showLoading = false;
        setEnabledLook(true);
        m_imageView->setRenderingMode(ImageRenderingMode::Template);
        m_imageView->setTintColor(UIColor::orNeutral(UIColor::onSuccessContainer()));
        m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSuccessContainer()));
        m_backgroundContainer->layer().setBackgroundColor(UIColor::orNeutral(UIColor::successContainer()));
        break;
    case FaceSwapActionState::disabled:
        indicatorImage = swapIcon;
        m_titleLabel->setText(swapTitle);
        showLoading = false;
        setEnabledLook(false);
        break;
    case FaceSwapActionState::default_:
        indicatorImage = swapIcon;
        m_titleLabel->setText(swapTitle);
        showLoading = false;
        setEnabledLook(true);
        break;
    }
    // The cases change showLoading and indicatorImage only as fields; the widgets catch up here,
    // once for all states.
    m_animationView->setVisible(showLoading);
    updateIndicatorImage();
    m_backgroundContainer->update();
}

} // namespace ornivel
