/*
 * Lays out an icon, a titled header and a switch in one row, with a line below it for when the
 * feature is unavailable. A host writes isOn or isEnabled and calls the matching update method; a
 * user's change enters through toggleAction, which writes isOn itself, tells the host and may open
 * the dialog. The home state and the pin are kept by the header, so calls about them are passed on
 * to it.
 */
#include "features/blocks/controls/HighResolutionView.h"

#include "features/blocks/controls/HighResolutionDelegate.h"
#include "features/blocks/controls/HightResDialogViewController.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/controls/ControlStyle.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

HighResolutionView::HighResolutionView(QWidget* parent)
    : QWidget(parent)
    , m_interactiveView(new QWidget(this))
    , m_header(new SettingHeaderView(QStringLiteral("High Resolution"), QString(), m_interactiveView))
    , m_iconImageView(new ImageView(ImageAssets::named(QStringLiteral("highResIcon")), m_interactiveView))
    , m_toggleSwitch(new Switch(m_interactiveView))
    , m_featureNotAvailableView(new FeatureNotAvailableLabelView(this))
{
    setObjectName(QStringLiteral("HighResolutionView"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_interactiveView->setObjectName(QStringLiteral("interactiveView"));
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(24, 24);
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    // A colour the palette does not supply falls back to a default-constructed Color, here and
    // below.
    m_iconImageView->setTintColor(UIColor::onSurfaceVariant1().value_or(Color()));
    m_toggleSwitch->setObjectName(QStringLiteral("toggleSwitch"));
    m_toggleSwitch->setAccessibleName(QStringLiteral("High Resolution"));
    // A stop of Tab, whatever the desktop's style makes of buttons; Space toggles it.
    m_toggleSwitch->setFocusPolicy(Qt::StrongFocus);
    m_toggleSwitch->setOnTintColor(UIColor::primary().value_or(Color()));
    m_featureNotAvailableView->setObjectName(QStringLiteral("featureNotAvailableView"));
    m_featureNotAvailableView->setTitleText(QStringLiteral("Not available with the selected model."));
    m_featureNotAvailableView->hide();

    auto* row = new QHBoxLayout(m_interactiveView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_iconImageView);
    row->addWidget(m_header, 1);
    m_header->addAccessory(m_toggleSwitch);
    // The title beside the switch is the switch's, read with it.
    Accessibility::setLabelFor(m_header->titleText(), m_toggleSwitch);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A hidden notice takes no room in the column, so the control grows by the notice and the
    // spacing of 8 when it is shown.
    column->addWidget(m_interactiveView);
    column->addWidget(m_featureNotAvailableView);

    connect(m_toggleSwitch, &Switch::valueChanged, this, &HighResolutionView::toggleAction);
    connect(m_header, &SettingHeaderView::pinChanged, this, [this](bool pinned) {
        // The host is looked up at each change, so one set after construction is found, and with
        // none set nothing is reported.
        if (HighResolutionDelegate* delegate = m_delegate.get()) delegate->highResPinDidChange(pinned);
    });
    m_toggleSwitch->setOn(isOn);
}

void HighResolutionView::setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_header->setHomeViewModel(std::move(home)); }
HomeViewModel& HighResolutionView::home() const { return m_header->home(); }
bool HighResolutionView::isPinned() const { return m_header->isPinned(); }
void HighResolutionView::setPinHidden(bool hidden) { m_header->setPinHidden(hidden); }

void HighResolutionView::updateToggle()
{
    m_toggleSwitch->setOn(isOn);
    m_isUpdated = isOn != home().defaultHightRes;
}

void HighResolutionView::updateEnabledState()
{
    // Only the row is blocked and dimmed, not the whole control, so the notice explaining why
    // stays at full strength.
    ControlStyle::setUserInteractionEnabled(m_interactiveView, isEnabled);
    ViewAlpha::setAlpha(m_interactiveView, isEnabled ? 1.0 : 0.5);
    m_featureNotAvailableView->setVisible(!isEnabled);
}

void HighResolutionView::toggleAction(bool on)
{
    // The field and the changed flag are brought up to date before the host is told, so a host
    // reading isOn or isUpdated() in its callback gets the new values.
    isOn = on;
    updateToggle();
    if (HighResolutionDelegate* delegate = m_delegate.get()) delegate->highResDidChange(isOn);
    // isOn is read again after the callback: a host that has set it back to false there gets no
    // dialog.
    if (isOn && !home().HighResActiveForSession) presentHighResDialog();
}

void HighResolutionView::presentHighResDialog()
{
    ViewController* parent = ViewController::owning(this);
    // Without an owning controller there is nothing to present on. The switch stays on and the
    // host has already been told; only the notice is dropped.
    if (!parent) {
        Diagnostics::log(QStringLiteral("presentHighResDialog()"), QStringLiteral("parent not found"));
        return;
    }
    // The dialog keeps a reference to the home state, not a share of it, so that state has to
    // outlive the dialog.
    auto dialog = std::make_shared<HightResDialogViewController>(home());
    dialog->setDelegate(this);
    parent->present(dialog, true);
}

} // namespace ornivel
