/*
 * Builds the legal sheet with its three rows and opens the web page that belongs to the tapped
 * one. loadView makes the rows, and setupViews, run from viewDidLoad, styles them and adds the tap
 * recognizers. Every tap arrives in didTapOption, which looks the row up in a small table, logs
 * its event and hands its address to HelpLinks.
 */
#include "features/roads/onboarding/help/LegalBlockViewController.h"

#include "features/roads/onboarding/help/HelpLinks.h"
#include "features/roads/onboarding/help/HelpSheetStyle.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/settings/Settings.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ImageLabelView.h"

#include <QBoxLayout>

namespace ornivel {

LegalBlockViewController::LegalBlockViewController() : ViewController(QStringLiteral("LegalBlockViewController")) {}

void LegalBlockViewController::loadView()
{
    QBoxLayout* column = nullptr;
    QWidget* root = HelpSheetStyle::makeRoot(&column);
    m_cancelButton = HelpSheetStyle::addHeader(column, root, QStringLiteral("Legal"), QStringLiteral("cancelButton"));
    connect(m_cancelButton, &Button::clicked, this, &LegalBlockViewController::didTapCancelButton);
    m_communityGuildlines = HelpSheetStyle::makeRow(root, QStringLiteral("communityGuildlines"));
    m_termAndServices = HelpSheetStyle::makeRow(root, QStringLiteral("termAndServices"));
    m_privacyPolicy = HelpSheetStyle::makeRow(root, QStringLiteral("privacyPolicy"));
    column->addWidget(m_communityGuildlines);
    column->addWidget(m_termAndServices);
    column->addWidget(m_privacyPolicy);
    column->addStretch(1);
    setView(root);
}

void LegalBlockViewController::viewDidLoad()
{
    setupViews();
}

// Needs the rows from loadView and should run once per loaded view, since addTapGestures adds a
// further recognizer to each row at every call.
void LegalBlockViewController::setupViews()
{
    HelpSheetStyle::styleRow(m_communityGuildlines, QStringLiteral("Community Guidelines"), QStringLiteral("copyrightIcon"));
    HelpSheetStyle::styleRow(m_termAndServices, QStringLiteral("Terms of Services"), QStringLiteral("star"));
    HelpSheetStyle::styleRow(m_privacyPolicy, QStringLiteral("Privacy Policy"), QStringLiteral("privacyIcon"));
    addTapGestures();
}

void LegalBlockViewController::addTapGestures()
{
    for (ImageLabelView* row : {m_communityGuildlines.data(), m_termAndServices.data(), m_privacyPolicy.data()}) {
        auto* tap = new TapGestureRecognizer(row);
        tap->addAction([this](GestureRecognizer& recognizer) { didTapOption(recognizer); });
    }
}

void LegalBlockViewController::didTapOption(GestureRecognizer& recognizer)
{
    QWidget* view = recognizer.view();
    // With null turned away here, a row field that has become null cannot match in the table
    // below.
    if (!view) {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("view not available"));
        return;
    }
    const Settings settings = Settings::shared();
    // Ties a row to its event name and address, so a new row needs an entry here as well as a
    // place in the layout, the styling and the tap loop.
    struct Row {
        QWidget* view;
        const char* event;
        QString address;
    };
    // A tap on the terms row passes over the privacy entry, matches the second one, logs and opens
    // it, and returns before the third is compared.
    for (const Row& row : {Row{m_privacyPolicy, "Click_Privacy_Policy", settings.privacyPolicyURL},
                           Row{m_termAndServices, "Click_Terms_Of_Services", settings.termsOfServiceURL},
                           Row{m_communityGuildlines, "Click_Community_Guidlines", settings.communityGuidelinesURL}}) {
        if (view != row.view) continue;
        // Logged before the address is checked, so the event does not depend on the setting being
        // usable.
        AnalyticalManager::shared().logEventOnce(QString::fromLatin1(row.event));
        // The check is narrower than the one in open, which also accepts mailto links; a legal row
        // opens web pages only.
        if (HelpLinks::webUrl(row.address)) HelpLinks::open(row.address);
        return;
    }
    // Reached only when the tapped view matches none of the three entries.
    Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("unrecognized view"));
}

void LegalBlockViewController::didTapCancelButton()
{
    dismiss(true);
}

} // namespace ornivel
