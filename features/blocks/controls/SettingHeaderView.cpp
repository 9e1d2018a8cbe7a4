/*
 * Runs the title row of a setting: it keeps the pin state, shows the info button while a tip is
 * due, and plays the tip when that button is tapped. A tap on the pin flips the state and then
 * emits pinChanged, while setPinned() alone stays silent. The tip's visibility depends on the
 * host, the feature id and the home state, so it is worked out again when the host is set and at
 * each show event. During a tip the title and icon turn transparent, and
 * textualOnboardingDidFinish() brings the title back.
 */
#include "features/blocks/controls/SettingHeaderView.h"

#include "data/config/TextualOnboardingStore.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/controls/ControlStyle.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/tips/ComponentOnboardingProtocol.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <QHBoxLayout>

namespace ornivel {

SettingHeaderView::SettingHeaderView(const QString& title, const QString& featureId, QWidget* parent)
    : QWidget(parent)
    , m_featureId(featureId)
    , m_titleText(new Label(title, this))
    , m_infoButton(new Button(this))
    , m_pinBtn(new Button(this))
{
    m_titleText->setObjectName(QStringLiteral("titleText"));
    m_titleText->setFont(Typography::font(FontFace::SemiBold, 14));
    m_infoButton->setObjectName(QStringLiteral("infoButton"));
    m_infoButton->setAccessibleName(QStringLiteral("About %1").arg(title));
    m_infoButton->setImage(ImageAssets::named(QStringLiteral("info.circle")));
    m_infoButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_infoButton->setContentInsets(QMargins(2, 2, 2, 2));
    // The insets come off the fixed size: 24 less 2 on each side leaves 20 for this icon, and the
    // pin's 32 less 4 on each side leaves 24.
    m_infoButton->setFixedSize(24, 24);
    m_infoButton->hide();
    connect(m_infoButton, &Button::clicked, this, &SettingHeaderView::infoButtonTapped);
    m_pinBtn->setObjectName(QStringLiteral("pinBtn"));
    m_pinBtn->setContentInsets(QMargins(4, 4, 4, 4));
    m_pinBtn->setFixedSize(32, 32);
    connect(m_pinBtn, &Button::clicked, this, &SettingHeaderView::pinAction);

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(6);
    m_row->addWidget(m_titleText);
    m_row->addWidget(m_infoButton);
    // The stretch takes the spare width, which keeps the pin at the far end of the row.
    m_row->addStretch();
    m_row->addWidget(m_pinBtn);
    updatePinButton();
    updateColors();
}

SettingHeaderView::~SettingHeaderView() = default;

HomeViewModel& SettingHeaderView::home() const
{
    return m_home ? *m_home : HomeViewModel::shared();
}

void SettingHeaderView::setPinned(bool pinned)
{
    m_isPinned = pinned;
    updatePinButton();
}

void SettingHeaderView::setPinHidden(bool hidden)
{
    m_isPinHidden = hidden;
    m_pinBtn->setVisible(!hidden);
}

void SettingHeaderView::pinAction()
{
    setPinned(!m_isPinned);
    emit pinChanged(m_isPinned);
}

void SettingHeaderView::addAccessory(QWidget* accessory)
{
    // Inserting at the pin's current index pushes the pin along by one, so several accessories
    // stand in the order they were added, all after the stretch.
    m_row->insertWidget(m_row->indexOf(m_pinBtn), accessory);
}

void SettingHeaderView::updatePinButton()
{
    // The selected icon is tinted for one interface style, which is why event() has to build it
    // again when the appearance changes.
    const UserInterfaceStyle style = Appearance::styleOf(this);
    m_pinBtn->setImage(m_isPinned ? ControlStyle::tintedAsset(QStringLiteral("PinIconSelected"), UIColor::primary(), style)
                                  : ImageAssets::named(QStringLiteral("PinIconIdle")));
}

void SettingHeaderView::updateColors()
{
    const Color onSurface = UIColor::onSurface().value_or(Color());
    // Transparent colours, unlike hide(), keep both widgets visible to the layout, so the row does
    // not shift while the tip is shown.
    m_titleText->setTextColor(m_hideTextColor ? Color(Qt::transparent) : onSurface);
    m_infoButton->setTintColor(m_hideIconColor ? Color(Qt::transparent) : onSurface);
}

void SettingHeaderView::setHost(ComponentOnboardingProtocol* host)
{
    m_host.reset(host);
    setupInfoButton();
}

bool SettingHeaderView::isTextualOnboardingEnabled() const
{
    ComponentOnboardingProtocol* host = m_host.get();
    // An empty feature id or a missing host ends the check before the host is asked, so a row
    // without a host never offers a tip.
    if (m_featureId.isEmpty() || !host || !host->allowsComponentOnboarding()) return false;
    return TextualOnboardingManager::isTipOffered(m_featureId, home());
}

void SettingHeaderView::setupInfoButton()
{
    m_infoButton->setVisible(isTextualOnboardingEnabled());
}

ViewController* SettingHeaderView::hostViewController() const
{
    ViewController* first = ViewController::owning(this);
    if (!first || !showingFromTTIBaseViewModel) return first;
    // On the input screen the target is two levels up: with the owner inside B and B inside C, the
    // result is C. If either level is missing the result is null, which infoButtonTapped()
    // handles.
    ViewController* parent = first->parentViewController();
    return parent ? parent->parentViewController() : nullptr;
}

void SettingHeaderView::infoButtonTapped()
{
    // Pressed again under its own tip: the press answers the tip, which then ends it.
    if (m_hideIconColor) return;
    // Both flags are set before the tip starts, since m_hideIconColor is also the guard that makes
    // a second tap return early.
    m_hideTextColor = true;
    m_hideIconColor = true;
    updateColors();
    if (!hostViewController()) {
        // The tip is spent all the same; nothing is left to point at, so the row comes back.
        setTextualOnboardingFeature(m_featureId, false);
        textualOnboardingDidFinish();
        return;
    }
    // The overlay keeps the manager while the tip is shown.
    if (!TextualOnboardingManager::showComponentTip(m_featureId, m_infoButton, m_titleText, this, m_host.get()))
        textualOnboardingDidFinish();
}

void SettingHeaderView::textualOnboardingDidFinish()
{
    // The button goes even when the tip could not be shown; only a later setupInfoButton() can
    // bring it back.
    m_infoButton->hide();
    m_hideTextColor = false;
    m_hideIconColor = false;
    updateColors();
}

void SettingHeaderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setupInfoButton();
}

bool SettingHeaderView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The base class handles the event first, and its result is returned unchanged whether or not
    // the pin is redrawn.
    if (ControlStyle::isAppearanceEvent(event)) updatePinButton();
    return handled;
}

} // namespace ornivel
