/*
 * Builds the help sheet and sends a tap on a row to the support chat, a web page or the mail
 * program. loadView makes the five rows; setupViews, run from viewDidLoad, fills them and gives
 * each a tap recognizer, so the widgets must exist before it runs. The recognizers all report to
 * didTapOption, which tells the rows apart by comparing the tapped view with the row fields.
 * Addresses and the support mailbox are read from Settings at the moment of the tap.
 */
#include "features/roads/onboarding/help/HelpBlockViewController.h"

#include "features/roads/onboarding/help/HelpLinks.h"
#include "features/roads/onboarding/help/HelpSheetStyle.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/sdk/SupportChat.h"
#include "platform/settings/Settings.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ImageLabelView.h"
#include "ui/dialogs/ViewControllerAlerts.h"

#include <QBoxLayout>

namespace ornivel {

HelpBlockViewController::HelpBlockViewController() : ViewController(QStringLiteral("HelpBlockViewController")) {}

void HelpBlockViewController::loadView()
{
    QBoxLayout* column = nullptr;
    QWidget* root = HelpSheetStyle::makeRoot(&column);
    m_cancelButton = HelpSheetStyle::addHeader(column, root, QStringLiteral("Help"), QStringLiteral("cancelButton"));
    connect(m_cancelButton, &Button::clicked, this, &HelpBlockViewController::didTapCancel);
    m_helpArticles = HelpSheetStyle::makeRow(root, QStringLiteral("helpArticles"));
    m_featureRequest = HelpSheetStyle::makeRow(root, QStringLiteral("featureRequest"));
    m_contactUs = HelpSheetStyle::makeRow(root, QStringLiteral("contactUs"));
    m_chatWithUs = HelpSheetStyle::makeRow(root, QStringLiteral("chatWithUs"));
    m_askCommunity = HelpSheetStyle::makeRow(root, QStringLiteral("askCommunity"));
    for (ImageLabelView* row : rows()) column->addWidget(row);
    column->addStretch(1);
    setView(root);
}

// The one list that sets both the order on the sheet and which rows take taps; a row left out here
// would be neither laid out nor tappable. Before loadView its entries are null.
QList<ImageLabelView*> HelpBlockViewController::rows() const
{
    return {m_helpArticles, m_featureRequest, m_contactUs, m_chatWithUs, m_askCommunity};
}

void HelpBlockViewController::viewDidLoad()
{
    setupViews();
}

void HelpBlockViewController::setupViews()
{
    HelpSheetStyle::styleRow(m_helpArticles, QStringLiteral("Help Articles"), QStringLiteral("documentIcon"));
    HelpSheetStyle::styleRow(m_featureRequest, QStringLiteral("Feature Request"), QStringLiteral("featureIcon"));
    HelpSheetStyle::styleRow(m_contactUs, QStringLiteral("Contact Us"), QStringLiteral("contactIcon"));
    HelpSheetStyle::styleRow(m_chatWithUs, QStringLiteral("Chat with Us"), QStringLiteral("chatIcon"));
    HelpSheetStyle::styleRow(m_askCommunity, QStringLiteral("Ask Community"), QStringLiteral("discordIcon"));
    addTapGestures();
}

// Adds new recognizers at each call, so it is meant to run once per loaded view; a second call
// would leave two on every row.
void HelpBlockViewController::addTapGestures()
{
    for (ImageLabelView* row : rows()) {
        auto* tap = new TapGestureRecognizer(row);
        tap->addAction([this](GestureRecognizer& recognizer) { didTapOption(recognizer); });
    }
}

void HelpBlockViewController::didTapOption(GestureRecognizer& recognizer)
{
    QWidget* view = recognizer.view();
    // Leaving on null also keeps a row field that has become null from matching in the comparisons
    // below.
    if (!view) {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("view not available"));
        return;
    }
    const Settings settings = Settings::shared();
    if (view == m_helpArticles) {
        SupportChat::shared()->present(SupportChatSpace::helpCenter);
    } else if (view == m_featureRequest) {
        if (const auto url = featureRequestUrl(settings.featureRequestBoardURL, settings.featureRequestBoardToken))
            HelpLinks::open(url->toString(QUrl::FullyEncoded));
    } else if (view == m_contactUs) {
        // Logged before the mail check, so the event does not depend on whether mail can be sent.
        AnalyticalManager::shared().logEventOnce(QStringLiteral("Click_Contact_Support"));
        openSupportMail();
    } else if (view == m_chatWithUs) {
        SupportChat::shared()->present(SupportChatSpace::messages);
    } else if (view == m_askCommunity) {
        HelpLinks::open(settings.communityInviteURL);
    } else {
        Diagnostics::log(QStringLiteral("didTapOption(_:)"), QStringLiteral("unrecognized view"));
    }
}

// Keeps the query the page already has and appends to it. With the query "lang=en" and the token
// "a&b" the new query is "lang=en&boardToken=a%26b&ssoToken="; with no query it is
// "boardToken=a%26b&ssoToken=".
std::optional<QUrl> HelpBlockViewController::featureRequestUrl(const QString& page, const QString& boardToken)
{
    std::optional<QUrl> url = HelpLinks::webUrl(page);
    if (!url) return std::nullopt;
    // The token is encoded, so it can never add fields of its own; the empty "ssoToken=" stays.
    QString query = url->query(QUrl::FullyEncoded);
    if (!query.isEmpty()) query += u'&';
    query += QStringLiteral("boardToken=") + QString::fromLatin1(QUrl::toPercentEncoding(boardToken)) + QStringLiteral("&ssoToken=");
    // The text is percent-encoded by now, so it is set as it stands; decoding the token first
    // would turn its "%26" back into a separator.
    url->setQuery(query, QUrl::StrictMode);
    return url;
}

void HelpBlockViewController::openSupportMail()
{
    std::shared_ptr<MailComposer> composer = MailComposer::shared();
    // Without a composer, or with one that cannot send, the user gets an alert and no draft is
    // made.
    if (!composer || !composer->canSendMail()) {
        showAlert(*this, QStringLiteral("Error"), QStringLiteral("Cannot send email\nPlease check your email configuration"), false,
                  QStringLiteral("Dismiss"));
        return;
    }
    MailDraft draft;
    draft.to = QStringList{Settings::shared().supportEmail};
    draft.subject = QStringLiteral("Feedback or Suggestion for the app");
    // The desktop composer hands the draft to the mail program and has nothing to dismiss.
    composer->compose(draft, [](MailComposer::Result) {});
}

void HelpBlockViewController::didTapCancel()
{
    dismiss(true);
}

} // namespace ornivel
