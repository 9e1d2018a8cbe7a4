/*
 * Lets the user choose the appearance from three cards that behave as one radio group. loadView()
 * builds the cards, and viewDidLoad() gives them pictures and names, maps them to stored values
 * and makes them tappable. The stored setting is the source of truth: it is read at each
 * appearance to mark a card, and written when a card is tapped. Marking a card takes two steps,
 * setting its flag and then calling updateSelectionStyle() to show it.
 */
#include "app/theme/AppThemeViewController.h"

#include "ui/analytics/AnalyticalManager.h"
#include "app/theme/ThemeView.h"
#include "data/config/StandardDefaults.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

AppThemeViewController::AppThemeViewController(QString nibName) : ViewController(std::move(nibName)) {}

void AppThemeViewController::loadView()
{
    auto* root = new LayerView;
    // Its three cards are a choice along a row: the arrows go between them.
    ArrowFocus::markList(root);
    // The value_or() colours here and below stand in when the palette has no entry.
    root->layer().setBackgroundColor(UIColor::surface().value_or(Qt::white));

    auto* title = new Label(localized(QStringLiteral("App Theme")), root);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 20));
    title->setTextColor(UIColor::onSurface().value_or(Qt::black));

    m_cancelButton = new Button(localized(QStringLiteral("Cancel")), root);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_cancelButton->setTitleColor(UIColor::primary().value_or(QColor(0x67, 0x50, 0xA4)));
    // A little room beyond the measured title, which the button otherwise elides.
    m_cancelButton->setFixedWidth(m_cancelButton->sizeHint().width() + 8);
    m_cancelButton->setCursor(Qt::PointingHandCursor);
    connect(m_cancelButton, &Button::clicked, this, &AppThemeViewController::cancelAction);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(m_cancelButton);

    m_systemThemeView = new ThemeView(root);
    m_systemThemeView->setObjectName(QStringLiteral("systemThemeView"));
    m_lightThemeView = new ThemeView(root);
    m_lightThemeView->setObjectName(QStringLiteral("lightThemeView"));
    m_darkThemeView = new ThemeView(root);
    m_darkThemeView->setObjectName(QStringLiteral("darkThemeView"));

    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    // Equal stretch factors share the row's width evenly among the cards.
    for (ThemeView* card : themeViews()) cards->addWidget(card, 1);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(20, 28, 20, 28);
    column->setSpacing(24);
    column->addLayout(header);
    column->addLayout(cards, 1);
    setView(root);
}

// Gives the cards in their order on screen, from left to right. Layout, gestures and selection all
// go through this list, so a new card has to be added here as well as to the table and the map in
// setupThemeViews(). The list needs loadView() to have run.
QList<ThemeView*> AppThemeViewController::themeViews() const
{
    return {m_systemThemeView, m_lightThemeView, m_darkThemeView};
}

void AppThemeViewController::viewDidLoad()
{
    setupThemeViews();
}

void AppThemeViewController::setupThemeViews()
{
    struct Card {
        ThemeView* view;
        const char* image;
        const char* name;
    };
    // The order of this table has no effect on the screen, as the cards were placed in loadView().
    for (const Card& card : {Card{m_systemThemeView, "system", "System"}, Card{m_darkThemeView, "dark", "Dark"},
                             Card{m_lightThemeView, "light", "Light"}}) {
        card.view->setHeaderImage(ImageAssets::named(QString::fromLatin1(card.image)));
        card.view->setName(QString::fromLatin1(card.name));
    }
    // Filled before the gestures are added, so that a tap finds its card's value.
    m_themeViewID = {{m_systemThemeView, AppTheme::system}, {m_lightThemeView, AppTheme::light}, {m_darkThemeView, AppTheme::dark}};
    addTapGestures();
}

void AppThemeViewController::addTapGestures()
{
    for (ThemeView* card : themeViews()) {
        auto* tap = new TapGestureRecognizer(card);
        tap->addAction([this](GestureRecognizer& recognizer) { didTapOption(recognizer); });
    }
}

// Reads the setting again at each appearance, so a change made elsewhere while the sheet was away
// is shown. Every card is cleared first, which leaves at most one marked.
void AppThemeViewController::viewWillAppear(bool animated)
{
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    deselectAllThemeViews();
    const AppTheme stored = StandardDefaults::shared().appTheme();
    for (ThemeView* card : themeViews()) {
        // The contains() test matters because value() gives a default AppTheme for an unknown
        // card, and that could equal the stored one.
        if (!m_themeViewID.contains(card) || m_themeViewID.value(card) != stored) continue;
        card->setSelected(true);
        card->updateSelectionStyle();
        break;
    }
}

void AppThemeViewController::deselectAllThemeViews()
{
    for (ThemeView* card : themeViews()) {
        card->setSelected(false);
        card->updateSelectionStyle();
    }
}

// The tapped card is found through the recognizer's view, so one handler serves the three cards.
// Clearing them all before marking this one keeps the choice single, and a tap on the card already
// chosen ends in the same state, though it is stored and logged again.
void AppThemeViewController::didTapOption(GestureRecognizer& recognizer)
{
    auto* card = qobject_cast<ThemeView*>(recognizer.view());
    if (!card) {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("view not available"));
        return;
    }
    deselectAllThemeViews();
    card->setSelected(true);
    card->updateSelectionStyle();
    // A card without an entry in the map is stored as the system theme.
    StandardDefaults::shared().setAppTheme(m_themeViewID.value(card, AppTheme::system));
    // The event carries the card's displayed name, so changing the names in setupThemeViews()
    // changes what is logged.
    AnalyticalManager::shared().logEvent(QStringLiteral("App_Theme"), card->name().value_or(QStringLiteral("System")));
}

void AppThemeViewController::cancelAction()
{
    dismiss(true);
}

} // namespace ornivel
