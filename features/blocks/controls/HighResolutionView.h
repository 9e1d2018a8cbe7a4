/*
 * Declares a switch row that a host drives through two plain fields. Writing isOn or isEnabled
 * changes nothing on screen until the matching update method is called. User changes travel the
 * other way, through toggleAction to a weakly held delegate.
 */
#pragma once

#include "features/blocks/controls/HighResDialogDelegate.h"
#include "features/blocks/controls/HighResolutionDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QWidget>

#include <memory>

namespace ornivel {

class FeatureNotAvailableLabelView;
class HomeViewModel;
class ImageView;
class SettingHeaderView;
class Switch;

// The high-resolution switch. Switching it on shows the notice each time until the user closes
// it ticked (HighResActiveForSession). isUpdated: isOn differs from the home state's
// defaultHightRes.
class HighResolutionView : public QWidget, public HighResDialogDelegate {
    Q_OBJECT
public:
    explicit HighResolutionView(QWidget* parent = nullptr);

    HighResolutionDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(HighResolutionDelegate* delegate) { m_delegate.reset(delegate); }
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home);
    HomeViewModel& home() const;

    bool isOn = false;
    void updateToggle();
    bool isEnabled = true;
    void updateEnabledState();
    // Recomputed in updateToggle() alone, so it stays false until the first call, even if the home
    // default is on.
    bool isUpdated() const { return m_isUpdated; }
    bool isPinned() const;
    void setPinHidden(bool hidden);

    Switch* toggleSwitch() const { return m_toggleSwitch; }
    QWidget* interactiveView() const { return m_interactiveView; }
    FeatureNotAvailableLabelView* featureNotAvailableView() const { return m_featureNotAvailableView; }
    SettingHeaderView* header() const { return m_header; }

    void toggleAction(bool on);
    // Called by toggleAction; being virtual, it lets a subclass replace how the notice is shown.
    virtual void presentHighResDialog();

private:
    WeakDelegate<HighResolutionDelegate> m_delegate;
    // Declared ahead of the header, icon and switch: members are initialised in this order, and
    // the constructor passes this widget to those three as their parent.
    QWidget* m_interactiveView;
    SettingHeaderView* m_header;
    ImageView* m_iconImageView;
    Switch* m_toggleSwitch;
    FeatureNotAvailableLabelView* m_featureNotAvailableView;
    bool m_isUpdated = false;
};

} // namespace ornivel
