/*
 * Puts a card with two links, an accept button and a dismiss button over a dimmed background, and
 * records the user's consent. loadView builds the widgets and connects the buttons; viewDidLoad
 * then styles the texts and adds the background tap, so it relies on the pointers loadView has
 * set. Closing by button, key or background tap ends in a plain dismiss. iaccept alone also stores
 * the consent and tells the delegate or, without one, the presenter that adopts pgInfoDelegate.
 */
#include "features/roads/onboarding/help/pgInfoViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/help/HelpLinks.h"
#include "features/roads/onboarding/help/PresenterLookup.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/settings/Settings.h"
#include "ui/controls/UnderlineTitle.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ornivel {

namespace {

const char* const kIntro =
    "To turn your photo into a prompt, it is sent to our service. Please read and accept the Terms of Service and "
    "the Privacy Policy first.";

Button* makeLink(const QString& title, const char* objectName, QWidget* parent)
{
    auto* button = new Button(localized(title), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFont(Typography::font(FontFace::SemiBold, 14));
    button->setTitleColor(UIColor::orNeutral(UIColor::primary()));
    button->setCursor(Qt::PointingHandCursor);
    // Measured after the title and font are set, since both change the size hint. A hint of 110
    // gives a fixed width of 118.
    button->setFixedWidth(button->sizeHint().width() + 8);
    return button;
}

} // namespace

pgInfoViewController::pgInfoViewController() : ViewController(QStringLiteral("pgInfoViewController")) {}

void pgInfoViewController::loadView()
{
    auto* root = new LayerView;
    // Black at an alpha of 140 out of 255, about 55 percent, so the screen behind still shows
    // through.
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));

    auto* card = new LayerView(root);
    card->setObjectName(QStringLiteral("privacyTosView"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card->layer().setCornerRadius(24);
    card->setMaximumWidth(340);
    m_privacyTosView = card;

    auto* title = new Label(localized(QStringLiteral("Before you upload")), card);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(Typography::font(FontFace::Bold, 20));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    title->setAlignment(Qt::AlignCenter);

    m_introTextLabel = new Label(localized(QString::fromLatin1(kIntro)), card);
    m_introTextLabel->setObjectName(QStringLiteral("introTextLabel"));
    m_introTextLabel->setFont(Typography::font(FontFace::Regular, 15));
    m_introTextLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_introTextLabel->setWordWrap(true);

    m_termsBtn = makeLink(QStringLiteral("Terms of Service"), "termsBtn", card);
    m_privacyBtn = makeLink(QStringLiteral("Privacy Policy"), "privacyBtn", card);
    connect(m_termsBtn, &Button::clicked, this, &pgInfoViewController::tos);
    connect(m_privacyBtn, &Button::clicked, this, &pgInfoViewController::privacy);
    auto* links = new QHBoxLayout;
    links->setSpacing(16);
    links->addStretch(1);
    links->addWidget(m_termsBtn);
    links->addWidget(m_privacyBtn);
    links->addStretch(1);

    m_acceptBtn = new Button(localized(QStringLiteral("I Accept")), card);
    m_acceptBtn->setObjectName(QStringLiteral("acceptBtn"));
    m_acceptBtn->setFont(Typography::font(FontFace::SemiBold, 16));
    m_acceptBtn->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_acceptBtn->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_acceptBtn->setCornerRadius(22);
    m_acceptBtn->setFixedHeight(44);
    m_acceptBtn->setCursor(Qt::PointingHandCursor);
    connect(m_acceptBtn, &Button::clicked, this, &pgInfoViewController::iaccept);

    m_dismissBtn = new Button(localized(QStringLiteral("Not now")), card);
    m_dismissBtn->setObjectName(QStringLiteral("dismissBtn"));
    m_dismissBtn->setFont(Typography::font(FontFace::Medium, 15));
    m_dismissBtn->setTitleColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_dismissBtn->setFixedHeight(36);
    m_dismissBtn->setCursor(Qt::PointingHandCursor);
    connect(m_dismissBtn, &Button::clicked, this, &pgInfoViewController::dismissBtnAction);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 20);
    column->setSpacing(14);
    column->addWidget(title);
    column->addWidget(m_introTextLabel);
    column->addLayout(links);
    column->addSpacing(6);
    column->addWidget(m_acceptBtn);
    column->addWidget(m_dismissBtn);

    // Centred by stretches, not by an alignment: an aligned card would lose the height its
    // wrapped text needs at its width.
    auto* centre = new QVBoxLayout(root);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The stretch of 100 against 1 on each side gives the card nearly all the width until its
    // maximum of 340 stops it. In a root 800 wide, 752 lie inside the margins; the card's share
    // would be about 737, so it stays at 340 and the side stretches take the rest. In a narrow
    // window it shrinks with the root.
    row->addWidget(card, 100);
    row->addStretch(1);
    centre->addLayout(row);
    centre->addStretch(1);
    setView(root);
}

void pgInfoViewController::viewDidLoad()
{
    m_privacyTosView->setVisible(true);
    underlineTitle(m_termsBtn);
    underlineTitle(m_privacyBtn);
    setLineSpacing(m_introTextLabel, 8);
    m_introTextLabel->setAlignment(Qt::AlignCenter);
    // The recognizer sits on the whole root, card included. Its delegate must be this controller,
    // because gestureRecognizerShouldReceive is what keeps taps on the card from closing the
    // sheet.
    auto* tap = new TapGestureRecognizer(view());
    tap->setDelegate(this);
    tap->addAction([this](GestureRecognizer&) { closeView(); });
}

bool pgInfoViewController::gestureRecognizerShouldReceive(GestureRecognizer&, const QPointF& point)
{
    // Only the bare background closes the sheet: a point over the card or anything on it (every
    // subview and its descendants) is not taken.
    QWidget* root = view();
    // childAt takes the point in the root's own coordinates and returns null where no visible
    // child lies. With the card centred in an 800 by 600 root, (10, 10) gives null and is taken,
    // while (400, 300) hits the card and is refused.
    return root->childAt(point.toPoint()) == nullptr;
}

void pgInfoViewController::closeView()
{
    dismiss(true);
}

void pgInfoViewController::dismissBtnAction()
{
    dismiss(true);
}

bool pgInfoViewController::handleBackKey()
{
    // A repeated key press while the sheet is already closing starts no second dismissal. The
    // result is true in that case too, so the key still counts as handled.
    if (!isBeingDismissed()) dismissBtnAction();
    return true;
}

void pgInfoViewController::tos()
{
    // The address is read from the settings at each click, so a value changed while the sheet is
    // open is the one used. The sheet stays open.
    HelpLinks::open(Settings::shared().photoUploadTermsURL);
}

void pgInfoViewController::privacy()
{
    HelpLinks::open(Settings::shared().photoUploadPrivacyPolicyURL);
}

void pgInfoViewController::iaccept()
{
    // The target is settled before dismiss, while the presenting controller can still be asked
    // for. The lookup runs only when no delegate is set or the weakly held one is gone.
    pgInfoDelegate* target = m_delegate.get();
    if (!target) target = findPresenterAdopting<pgInfoDelegate>(presentingViewController());
    // Dismissing may destroy the target, so it is watched through its QObject side. The interface
    // itself need not be a QObject; then the cast gives null, tracked is false and there is
    // nothing to watch.
    QPointer<QObject> guard = dynamic_cast<QObject*>(target);
    const bool tracked = !guard.isNull();
    dismiss(true);
    // Stored before the delegate is called, so that code run from didAcceptTerms already finds the
    // terms accepted. It is stored even when there is no target.
    StandardDefaults::shared().setIsTosViewed(true);
    // A tracked target is called only if it outlived the dismissal; an untracked one is called on
    // the strength of the pointer alone.
    if (target && (!tracked || guard)) target->didAcceptTerms();
}

// This getter and the button getters below are defined here because turning a QPointer into a
// plain pointer needs the complete type, and the header only declares Label and Button. They
// return null until loadView has run.
Label* pgInfoViewController::introTextLabel() const
{
    return m_introTextLabel;
}

Button* pgInfoViewController::termsBtn() const
{
    return m_termsBtn;
}

Button* pgInfoViewController::privacyBtn() const
{
    return m_privacyBtn;
}

Button* pgInfoViewController::acceptBtn() const
{
    return m_acceptBtn;
}

Button* pgInfoViewController::dismissBtn() const
{
    return m_dismissBtn;
}

} // namespace ornivel
