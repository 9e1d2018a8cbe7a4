#pragma once

#include "app/sidemenu/SideMenuDelegate.h"
#include "features/roads/onboarding/WhatsNewBottomSheetDelegate.h"
#include "platform/kit/views/StackView.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace ornivel {

class Button;
class Label;
class SheetDetent;
class ViewController;

// The top bar of the two main tab screens: side-menu button, heading, tutorials button and the
// two community buttons. It opens the side menu and presents, from the screen that holds it,
// the screens chosen there. Its content comes from the nib "BaseControllersNavigationBarView"
// (registerNavigationBarViews()); without it the bar stays empty.
class BaseControllersNavigationBarView : public QWidget, public SideMenuDelegate, public WhatsNewBottomSheetDelegate {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit BaseControllersNavigationBarView(QWidget* parent = nullptr);

    QWidget* contentContainerView() const { return m_contentContainerView; }
    Label* headingLabel() const;
    StackView* trailingButtonsStackView() const { return m_trailingButtonsStackView; }
    Button* discordButton() const;
    Button* instagramButton() const;

    void didTapSideMenuButton();
    void tutorialInfoAction();
    void didTapDiscordButton();
    void didTapInstagramButton();

    // SideMenuDelegate: each presents its screen from the host once the menu has gone.
    void didSelectAppTheme() override;
    void didSelectHelp() override;
    void didSelectLegal() override;
    void didSelectImageSettings() override;
    void didSelectWhatsNew() override;

    // WhatsNewBottomSheetDelegate.
    void didTapSeeAllFeatures() override;
    void whatsNewDidClose(WhatsNewViewController* sheet) override;

    void showAllWhatsNew();

    // The nib's content for an owner bar: the outlets above and the buttons, by object name.
    static QWidget* makeNibContent(QWidget* owner);

    QSize sizeHint() const override { return {390, kHeight}; }

private:
    void loadContentFromNib();
    // The first view controller up the responder chain, or none.
    ViewController* host() const;
    void presentSheet(std::shared_ptr<ViewController> screen, const SheetDetent& detent);
    void push(std::shared_ptr<ViewController> screen);

    QPointer<QWidget> m_contentContainerView;
    QPointer<Label> m_headingLabel;
    QPointer<StackView> m_trailingButtonsStackView;
    QPointer<Button> m_discordButton;
    QPointer<Button> m_instagramButton;
};

} // namespace ornivel
