#pragma once

#include "app/sidemenu/SideMenuDelegate.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/ImageLabelView.h"

#include <QPointer>
#include <QUrl>

namespace ornivel {

class Button;
class GestureRecognizer;

// The content of the side menu: option rows and the social-link buttons. Rows that open an app
// screen close the menu and then tell the delegate; rows and buttons that lead outside the app
// open their link and leave the menu open.
class OrnivelSideMenuViewController : public ViewController {
    Q_OBJECT
public:
    OrnivelSideMenuViewController();

    SideMenuDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SideMenuDelegate* delegate) { m_delegate.reset(delegate); }

    // Action of the rows' tap recognizers; the recognizer's view tells which row it was.
    void didTapOption(GestureRecognizer& recognizer);
    void didTapInstagramButton();
    void didTapTwitterButton();
    void didTapPinterestButton();
    void didTapDiscordButton();

    // The page of the system settings where the user picks the app's language. The desktop
    // has none, so no opener accepts it.
    static QUrl openSettingsURL();

    ImageLabelView* imageSettingsView() const { return m_imageSettingsView; }
    ImageLabelView* appThemeView() const { return m_appThemeView; }
    ImageLabelView* whatsNewView() const { return m_whatsNewView; }
    ImageLabelView* languageView() const { return m_languageView; }
    ImageLabelView* imageWebAppView() const { return m_imageWebAppView; }
    ImageLabelView* legalView() const { return m_legalView; }
    ImageLabelView* helpView() const { return m_helpView; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void configureOptions();
    void addOptionTapGestures();
    void openLanguageSettings();
    // Opens a link of the settings; when it is not set up (absent, or not a web address), says
    // so, naming the setting and the file, instead of doing nothing.
    void openConfiguredLink(const QString& what, const char* settingName, const QString& link);
    // Closes the menu (the whole container, animated), then tells the delegate held by then.
    void dismissThen(void (SideMenuDelegate::*selection)());
    QList<ImageLabelView*> rows() const;

    QPointer<ImageLabelView> m_imageSettingsView;
    QPointer<ImageLabelView> m_appThemeView;
    QPointer<StackView> m_contentStackView;
    QPointer<StackView> m_topOptionBarsStackView;
    QPointer<QWidget> m_topOptionBarsSeparatorView;
    QPointer<StackView> m_midOptionsBarStackView;
    QPointer<ImageLabelView> m_whatsNewView;
    QPointer<ImageLabelView> m_languageView;
    QPointer<ImageLabelView> m_imageWebAppView;
    QPointer<ImageLabelView> m_legalView;
    QPointer<ImageLabelView> m_helpView;
    QPointer<Button> m_instagramButton;
    QPointer<Button> m_twitterButton;
    QPointer<Button> m_pinterestButton;
    QPointer<Button> m_discordButton;
    WeakDelegate<SideMenuDelegate> m_delegate;
};

} // namespace ornivel
