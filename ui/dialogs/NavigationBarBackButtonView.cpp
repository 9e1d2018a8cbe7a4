/*
 * Lays out a back arrow and a title in one row and turns a tap on the arrow into one of two
 * actions. The constructor stores what the tap will need, then setupView wires the click, fills
 * the label and pins the row to the widget. The label is created on first request, and setupView
 * makes that request.
 */
#include "ui/dialogs/NavigationBarBackButtonView.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/StackView.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

NavigationBarBackButtonView::NavigationBarBackButtonView(const QString& title, NavigationController* navigationController,
                                                         std::function<void()> customCompletion)
    : m_stackView(new StackView(StackView::Axis::Horizontal)),
      m_backButton(makeBackButton()),
      m_title(title),
      m_navigationController(navigationController),
      m_customCompletion(std::move(customCompletion))
{
    setObjectName(QStringLiteral("navigationBarBackButtonView"));
    m_stackView->setSpacing(0);
    m_stackView->setAlignment(StackView::Alignment::Center);
    setupView();
}

Label* NavigationBarBackButtonView::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = new Label;
        m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
        m_titleLabel->setTextColor(UIColor::requiredNamedColor(QStringLiteral("OnSurface")));
    }
    return m_titleLabel;
}

Button* NavigationBarBackButtonView::makeBackButton()
{
    auto* button = new Button;
    button->setObjectName(QStringLiteral("backButton"));
    button->setAccessibleName(localized(QStringLiteral("Back")));
    button->setImage(ImageAssets::named(QStringLiteral("backIcon")));
    // The palette colour, following the appearance.
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::requiredNamedColor(QStringLiteral("OnSurface")));
    // The negative left inset widens the area the icon is centred in: for a 34-wide button it runs
    // from -16 to 34, so the centre moves from 17 to 9, 8 points towards the left edge.
    button->setContentInsets(QMargins(-16, 0, 0, 0));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void NavigationBarBackButtonView::setupView()
{
    // The slot is virtual, so a subclass that overrides it receives the tap.
    connect(m_backButton, &Button::clicked, this, &NavigationBarBackButtonView::didTapOnBackButton);
    Label* label = titleLabel();
    label->setText(m_title);
    label->setFont(Typography::font(FontFace::Medium, 20));

    m_stackView->addArrangedSubview(m_backButton);
    m_stackView->addArrangedSubview(label);
    // A fixed frame is needed because the negative inset would otherwise shrink the button's size
    // hint.
    m_backButton->setFixedSize(34, 48);
    pinSubview(m_stackView, this);
}

QSize NavigationBarBackButtonView::sizeHint() const
{
    return m_stackView->sizeHint();
}

void NavigationBarBackButtonView::didTapOnBackButton()
{
    // The closure replaces the pop; a screen that passes one must leave by itself if it wants to.
    if (m_customCompletion) {
        m_customCompletion();
        return;
    }
    // The weak pointer reads null once the controller is gone, and the tap then does nothing.
    if (m_navigationController) m_navigationController->popViewController(true);
}

} // namespace ornivel
