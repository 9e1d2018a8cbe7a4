/*
 * Builds the side menu's rows and social buttons and turns taps on them into delegate calls,
 * opened links or alerts. loadView creates the widgets without row texts or icons; viewDidLoad
 * then fills the rows and attaches their tap recognizers, so it depends on loadView having run.
 * Row taps meet in didTapOption, which finds the row by comparing pointers, while the social
 * buttons have a handler each. From there dismissThen closes the menu before it calls the
 * delegate, and openConfiguredLink opens an address from the settings or explains why it can't.
 */
#include "app/sidemenu/OrnivelSideMenuViewController.h"

#include "ui/analytics/AnalyticalManager.h"
#include "app/links/ExternalLink.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/services/LinkOpener.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsReport.h"
#include "ui/controls/ImageLabelView.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// Makes a row with its look but no content: the title and icon are set later by configureOptions.
// The object name is a fixed identifier, kept apart from the visible, localized title.
ImageLabelView* makeRow(const char* objectName, QWidget* parent)
{
    auto* row = new ImageLabelView(parent);
    row->setObjectName(QString::fromLatin1(objectName));
    row->setMinimumHeight(52);
    row->setCursor(Qt::PointingHandCursor);
    row->titleLabel()->setFont(Typography::font(FontFace::Medium, 16));
    row->leadingImageView()->setFixedSize(24, 24);
    return row;
}

// Makes a round icon button. A 44 by 44 button with a corner radius of 22 is a full circle, and
// insets of 10 on each side leave 44 - 2 * 10 = 24 pixels for the image, the same size as the row
// icons. If the size changes, the radius must stay half of it.
Button* makeSocialButton(const char* objectName, const char* image, const QString& name, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // The button shows only an image, so the accessible name is what tells a screen reader which
    // service it stands for.
    button->setAccessibleName(name);
    button->setImage(ImageAssets::named(QString::fromLatin1(image)));
    button->setImageRenderingMode(ImageRenderingMode::Template);
    button->setTintColor(UIColor::onSurfaceVariant1().value_or(Qt::darkGray));
    button->setBackgroundColor(UIColor::surfaceContainerHigh().value_or(QColor(0xEC, 0xE6, 0xF0)));
    button->setCornerRadius(22);
    button->setFixedSize(44, 44);
    button->setContentInsets(QMargins(10, 10, 10, 10));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

OrnivelSideMenuViewController::OrnivelSideMenuViewController() : ViewController(QStringLiteral("OrnivelSideMenuViewController")) {}

QUrl OrnivelSideMenuViewController::openSettingsURL()
{
    return QUrl(QStringLiteral("app-settings:"));
}

// Creates the whole widget tree under one root and hands it over with setView at the end. The
// member pointers are QPointers that only observe: the widgets belong to their Qt parents, and the
// members turn null when those are destroyed.
void OrnivelSideMenuViewController::loadView()
{
    auto* root = new LayerView;
    // The palette functions return optional colours, so each use in this method names a plain
    // fallback for the case where the colour can't be found.
    root->layer().setBackgroundColor(UIColor::surface().value_or(Qt::white));
    // A menu: the arrows go between its options, and along the row of links under them.
    ArrowFocus::markList(root);

    auto* heading = new Label(localized(QStringLiteral("ornivel")), root);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(Typography::font(FontFace::Bold, 24));
    heading->setTextColor(UIColor::onSurface().value_or(Qt::black));

    m_contentStackView = new StackView(StackView::Axis::Vertical, root);
    m_contentStackView->setObjectName(QStringLiteral("contentStackView"));
    m_contentStackView->setSpacing(12);

    m_topOptionBarsStackView = new StackView(StackView::Axis::Vertical, m_contentStackView);
    m_topOptionBarsStackView->setObjectName(QStringLiteral("topOptionBarsStackView"));
    m_whatsNewView = makeRow("whatsNewView", m_topOptionBarsStackView);
    m_languageView = makeRow("languageView", m_topOptionBarsStackView);
    m_imageSettingsView = makeRow("imageSettingsView", m_topOptionBarsStackView);
    m_appThemeView = makeRow("appThemeView", m_topOptionBarsStackView);
    // Being a child of the stack view doesn't give a row its place; the order of the
    // addArrangedSubview calls does. To move a row, change its position in this list.
    for (ImageLabelView* row : {m_whatsNewView, m_languageView, m_imageSettingsView, m_appThemeView})
        m_topOptionBarsStackView->addArrangedSubview(row);

    auto* separator = new LayerView(m_contentStackView);
    separator->setObjectName(QStringLiteral("topOptionBarsSeparatorView"));
    separator->layer().setBackgroundColor(UIColor::outlineNonActive().value_or(Qt::lightGray));
    separator->setFixedHeight(1);
    m_topOptionBarsSeparatorView = separator;

    m_midOptionsBarStackView = new StackView(StackView::Axis::Vertical, m_contentStackView);
    m_midOptionsBarStackView->setObjectName(QStringLiteral("midOptionsBarStackView"));
    m_imageWebAppView = makeRow("imageWebAppView", m_midOptionsBarStackView);
    m_legalView = makeRow("legalView", m_midOptionsBarStackView);
    m_helpView = makeRow("helpView", m_midOptionsBarStackView);
    for (ImageLabelView* row : {m_imageWebAppView, m_legalView, m_helpView}) m_midOptionsBarStackView->addArrangedSubview(row);

    // The three parts are arranged only now, in the order they appear: upper rows, separator line,
    // lower rows.
    m_contentStackView->addArrangedSubview(m_topOptionBarsStackView);
    m_contentStackView->addArrangedSubview(m_topOptionBarsSeparatorView);
    m_contentStackView->addArrangedSubview(m_midOptionsBarStackView);

    m_instagramButton = makeSocialButton("instagramButton", "instagram", QStringLiteral("Instagram"), root);
    m_twitterButton = makeSocialButton("twitterButton", "twitter", QStringLiteral("Twitter"), root);
    m_pinterestButton = makeSocialButton("pinterestButton", "pinterest", QStringLiteral("Pinterest"), root);
    m_discordButton = makeSocialButton("discordButton", "discord", QStringLiteral("Discord"), root);
    // Buttons report through their clicked signal, unlike the rows, which get tap recognizers in
    // addOptionTapGestures.
    connect(m_instagramButton, &Button::clicked, this, &OrnivelSideMenuViewController::didTapInstagramButton);
    connect(m_twitterButton, &Button::clicked, this, &OrnivelSideMenuViewController::didTapTwitterButton);
    connect(m_pinterestButton, &Button::clicked, this, &OrnivelSideMenuViewController::didTapPinterestButton);
    connect(m_discordButton, &Button::clicked, this, &OrnivelSideMenuViewController::didTapDiscordButton);

    auto* social = new QHBoxLayout;
    social->setContentsMargins(0, 0, 0, 0);
    social->setSpacing(14);
    for (Button* button : {m_instagramButton, m_twitterButton, m_pinterestButton, m_discordButton}) social->addWidget(button);
    // The stretch takes up the spare width, so the buttons stay together at the leading side
    // instead of spreading out.
    social->addStretch(1);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 28, 24, 28);
    column->setSpacing(20);
    column->addWidget(heading);
    column->addWidget(m_contentStackView);
    // The stretch between the options and the social buttons absorbs the spare height and keeps
    // the buttons at the bottom of the menu.
    column->addStretch(1);
    column->addLayout(social);
    setView(root);
}

// Runs the steps that need the finished view: both helpers dereference the row pointers that
// loadView has set.
void OrnivelSideMenuViewController::viewDidLoad()
{
    view()->setAccessibleName(localized(QStringLiteral("Menu")));
    configureOptions();
    addOptionTapGestures();
}

// Gives the seven rows from top to bottom. A new row has to be added here to receive a tap
// recognizer, and also to the table in configureOptions and the branches of didTapOption.
QList<ImageLabelView*> OrnivelSideMenuViewController::rows() const
{
    return {m_whatsNewView, m_languageView, m_imageSettingsView, m_appThemeView, m_imageWebAppView, m_legalView, m_helpView};
}

// Fills the rows from a table of row, title key and icon name. The key is passed through
// localized, so the text in the table is a lookup key as well as English wording and must match
// the translations.
void OrnivelSideMenuViewController::configureOptions()
{
    struct Option {
        ImageLabelView* row;
        const char* titleKey;
        const char* icon;
    };
    const Color tint = UIColor::onSurfaceVariant1().value_or(Qt::darkGray);
    for (const Option& option : {Option{m_whatsNewView, "See Whats New", "hot"}, Option{m_languageView, "Languages", "languageIcon"},
                                 Option{m_imageSettingsView, "Image Settings", "photo_gallery"},
                                 Option{m_appThemeView, "App Theme", "themeIcon"},
                                 Option{m_imageWebAppView, "Ornivel Web App", "webIcon"}, Option{m_legalView, "Legal", "copyrightIcon"},
                                 Option{m_helpView, "Help", "helpQuestionIcon"}}) {
        option.row->titleLabel()->setText(localized(QString::fromLatin1(option.titleKey)));
        ImageView* icon = option.row->leadingImageView();
        icon->setImage(ImageAssets::named(QString::fromLatin1(option.icon)));
        // Template rendering and the tint go together: the icons take the one colour read above
        // rather than colours of their own.
        icon->setRenderingMode(ImageRenderingMode::Template);
        icon->setTintColor(tint);
    }
}

// Gives each row its own recognizer but the same action. The recognizer is passed on, since it is
// the only thing that tells didTapOption where the tap was.
void OrnivelSideMenuViewController::addOptionTapGestures()
{
    for (ImageLabelView* row : rows()) {
        auto* tap = new TapGestureRecognizer(row);
        tap->addAction([this](GestureRecognizer& recognizer) { didTapOption(recognizer); });
    }
}

// Logs the event, where the row has one, before the menu closes or a link opens. What's New and
// Languages use logEventOnce, the web app uses logEvent, and the other four rows log nothing here.
void OrnivelSideMenuViewController::didTapOption(GestureRecognizer& recognizer)
{
    const QString function = QStringLiteral("didTapOption(_:)");
    QWidget* view = recognizer.view();
    // Besides avoiding a meaningless lookup, this check keeps a null view from matching a row
    // whose QPointer has been cleared, which would choose the wrong branch.
    if (!view) {
        Diagnostics::log(function, QStringLiteral("view not available"));
        return;
    }
    auto& analytics = AnalyticalManager::shared();
    if (view == m_whatsNewView) {
        analytics.logEventOnce(QStringLiteral("Click_Whats_New"));
        dismissThen(&SideMenuDelegate::didSelectWhatsNew);
    } else if (view == m_imageWebAppView) {
        analytics.logEvent(QStringLiteral("SM_App_Weblink"), QString());
        // The second argument is the setting's name as the user must write it in the settings
        // file; it is only shown in the alert, while the value is passed separately.
        openConfiguredLink(localized(QStringLiteral("Ornivel Web App")), "webAppLink", Settings::shared().webAppLink);
    } else if (view == m_languageView) {
        analytics.logEventOnce(QStringLiteral("Click_Languages"));
        openLanguageSettings();
    } else if (view == m_legalView) {
        dismissThen(&SideMenuDelegate::didSelectLegal);
    } else if (view == m_imageSettingsView) {
        dismissThen(&SideMenuDelegate::didSelectImageSettings);
    } else if (view == m_helpView) {
        dismissThen(&SideMenuDelegate::didSelectHelp);
    } else if (view == m_appThemeView) {
        dismissThen(&SideMenuDelegate::didSelectAppTheme);
    } else {
        Diagnostics::log(function, QStringLiteral("unrecognized view"));
    }
}

// Takes the delegate method as a member pointer, so the five rows that lead to app screens share
// one closing path. The controller must be held by a shared_ptr, because sharedFromThis relies on
// one.
void OrnivelSideMenuViewController::dismissThen(void (SideMenuDelegate::*selection)())
{
    // The screen may be released with its container before the dismissal completes.
    auto self = std::static_pointer_cast<OrnivelSideMenuViewController>(sharedFromThis());
    dismiss(true, [self, selection] {
        // The delegate is read here and not before the dismissal, so one cleared or replaced
        // during the animation is respected. Without a delegate the menu just closes.
        if (SideMenuDelegate* delegate = self->m_delegate.get()) (delegate->*selection)();
    });
}

// Tries the system's settings page first and falls back to an alert with instructions when no
// opener accepts the address. The menu stays open either way.
void OrnivelSideMenuViewController::openLanguageSettings()
{
    const QUrl url = openSettingsURL();
    const auto opener = LinkOpener::shared();
    if (opener->canOpen(url)) {
        opener->open(url);
        return;
    }
    showAlert(*this, localized(QStringLiteral("Languages")),
              localized(QStringLiteral("Ornivel shows the language of your desktop. To change it, change the language "
                                       "in your desktop's settings and start Ornivel again.")),
              false, localized(QStringLiteral("OK")));
}

// Opens the link or builds an alert that says what to repair. For example, an empty webAppLink
// with no known settings path gives: No address for Ornivel Web App is set up. Add it as
// "webAppLink" to the settings file.
void OrnivelSideMenuViewController::openConfiguredLink(const QString& what, const char* settingName, const QString& link)
{
    if (ExternalLink::open(link)) return;
    // The path is shown to the user, so it gets the separators of the platform, such as
    // backslashes on Windows.
    const QString file = QDir::toNativeSeparators(SettingsReport::shared().path);
    const QString where = file.isEmpty() ? localized(QStringLiteral("the settings file"))
                                         : localized(QStringLiteral("the settings file \"%1\"")).arg(file);
    // An empty link means the setting is absent; a link with text that still failed to open is
    // reported as not being a web address. The arguments go into one arg call, which replaces the
    // markers in a single pass, so a "%1" inside the file path is left untouched.
    const QString why = link.isEmpty()
        ? localized(QStringLiteral("No address for %1 is set up. Add it as \"%2\" to %3.")).arg(what, QLatin1String(settingName), where)
        : localized(QStringLiteral("The address for %1 is not a web address. Correct \"%2\" in %3."))
              .arg(what, QLatin1String(settingName), where);
    showAlert(*this, localized(QStringLiteral("Link not set up")), why, false, localized(QStringLiteral("OK")));
}

// Like the other three social handlers, logs the click before trying the link, so the click counts
// even when the address isn't set up. The service name is a brand and isn't localized.
void OrnivelSideMenuViewController::didTapInstagramButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Instagram_Button"));
    openConfiguredLink(QStringLiteral("Instagram"), "instagramLink", Settings::shared().instagramLink);
}

void OrnivelSideMenuViewController::didTapTwitterButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Twitter_Button"));
    openConfiguredLink(QStringLiteral("Twitter"), "twitterLink", Settings::shared().twitterLink);
}

void OrnivelSideMenuViewController::didTapPinterestButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Pinterest_Button"));
    openConfiguredLink(QStringLiteral("Pinterest"), "pinterestLink", Settings::shared().pinterestLink);
}

void OrnivelSideMenuViewController::didTapDiscordButton()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Discord_Button"));
    openConfiguredLink(QStringLiteral("Discord"), "discordLink", Settings::shared().discordLink);
}

} // namespace ornivel
