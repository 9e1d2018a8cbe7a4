#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/tips/TextualOnboardingManagerDelegate.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;

namespace ornivel {

class Button;
class ComponentOnboardingProtocol;
class HomeViewModel;
class Label;
class ViewController;

// The title row every advanced-setting control shares: the title, the info button of the
// one-time tip and the pin button. It keeps the pin state and runs the tip; the control around it
// passes its delegate as the tip's host and hears pin taps through pinChanged.
class SettingHeaderView : public QWidget, public TextualOnboardingManagerDelegate {
    Q_OBJECT
public:
    // featureId empty: the control has no tip (high resolution, aspect ratios).
    SettingHeaderView(const QString& title, const QString& featureId, QWidget* parent = nullptr);
    ~SettingHeaderView() override;

    Label* titleText() const { return m_titleText; }
    Button* infoButton() const { return m_infoButton; }
    Button* pinBtn() const { return m_pinBtn; }

    bool isPinned() const { return m_isPinned; }
    // Taps flip the pin and report; a host restoring a stored pin sets it silently.
    void setPinned(bool pinned);
    bool isPinHidden() const { return m_isPinHidden; }
    void setPinHidden(bool hidden);
    void pinAction();
    // A control of the row (a switch) placed just before the pin.
    void addAccessory(QWidget* accessory);

    // The host that allows the tip and hears it open and close; held without owning it.
    void setHost(ComponentOnboardingProtocol* host);
    // Where the home state comes from; the shared one unless a test gives its own.
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home) { m_home = std::move(home); }
    HomeViewModel& home() const;

    // True on the input screen, where the tip covers the screen that embeds the input.
    bool showingFromTTIBaseViewModel = true;

    bool hideTextColor() const { return m_hideTextColor; }
    bool hideIconColor() const { return m_hideIconColor; }

    // Shows the info button while the tip is due: the remote switch on, the host allowing it and
    // the stored entry of the feature still enabled.
    void setupInfoButton();
    bool isTextualOnboardingEnabled() const;
    void infoButtonTapped();
    ViewController* hostViewController() const;
    void textualOnboardingDidFinish() override;

signals:
    void pinChanged(bool pinned);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updatePinButton();
    void updateColors();

    QString m_featureId;
    Label* m_titleText;
    Button* m_infoButton;
    Button* m_pinBtn;
    QHBoxLayout* m_row;
    bool m_isPinned = false;
    bool m_isPinHidden = false;
    bool m_hideTextColor = false;
    bool m_hideIconColor = false;
    WeakDelegate<ComponentOnboardingProtocol> m_host;
    std::shared_ptr<HomeViewModel> m_home;
};

} // namespace ornivel
