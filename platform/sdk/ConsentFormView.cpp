/*
 * Builds the consent dialog as a child widget covering its host and reports through one callback
 * how it ended. The buttons and Escape lead to closeWith, which reports once and then schedules
 * the view's deletion. A resize of the host reaches the view through an event filter and returns
 * as its own resizeEvent, while a change in the card's content arrives as a layout request; both
 * end in layoutCard.
 */
#include "platform/sdk/ConsentFormView.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/ViewOverflowScroll.h"
#include "platform/sdk/UrlOpener.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace ornivel {

namespace {

constexpr int kCardMaxWidth = 360;
// The least gap on each side of the card, so layoutCard takes it off twice.
constexpr int kCardMargin = 24;
constexpr int kButtonHeight = 48;

// Prefers the app's named colour and falls back on the given light and dark pair when there is
// none by that name.
Color named(const char* name, const QColor& light, const QColor& dark)
{
    return Color::named(QString::fromLatin1(name)).value_or(Color::dynamic(light, dark));
}

Label* wrappedLabel(const QString& text, const QString& name, const QFont& font, const Color& color, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

Button* wideButton(const QString& title, const QString& name, QWidget* parent)
{
    auto* button = new Button(title, parent);
    button->setObjectName(name);
    button->setFixedHeight(kButtonHeight);
    // Half the height as the radius makes the ends fully round: 48 / 2.0 = 24.
    button->setCornerRadius(kButtonHeight / 2.0);
    button->setFont(Fonts::namedOrSystem(QStringLiteral("Gilroy-SemiBold"), 16));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

ConsentFormView::ConsentFormView(QWidget* host, QUrl privacyPolicy, Finished finished)
    : QWidget(host)
    , m_finished(std::move(finished))
{
    setObjectName(QStringLiteral("consentFormView"));
    // Lets a click on the cover give the view the focus, so that Escape still reaches
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // A dialog named by its heading; what it asks is read as it opens.
    Accessibility::setRole(this, Accessibility::Role::Dialog);

    const Color onSurface = named("OnSurface", QColor(0x1C, 0x1B, 0x1F), QColor(0xE6, 0xE1, 0xE5));
    const Color primary = named("Primary", QColor(0x67, 0x50, 0xA4), QColor(0xD0, 0xBC, 0xFF));

    auto* card = new LayerView(this);
    card->setObjectName(QStringLiteral("consentFormCard"));
    card->layer().setBackgroundColor(named("SurfaceContainerHigh", QColor(0xEC, 0xE6, 0xF0), QColor(0x2B, 0x29, 0x30)));
    card->layer().setCornerRadius(24);
    m_card = card;

    auto* title = wrappedLabel(tr("Your data and ads"), QStringLiteral("consentTitleLabel"),
                               Fonts::namedOrSystem(QStringLiteral("Gilroy-SemiBold"), 20), onSurface, card);
    m_body = wrappedLabel(tr("With your consent, this app and its partners may use data from this device to "
                             "personalise ads and to measure how the app is used. You can use the app either way."),
                          QStringLiteral("consentBodyLabel"), Fonts::namedOrSystem(QStringLiteral("Gilroy-Medium"), 15),
                          named("OnSurfaceVariant1", QColor(0x49, 0x45, 0x4F), QColor(0xCA, 0xC4, 0xD0)), card);

    // Read from the label, so it has to come after m_body is made. It is set once and does not
    // follow later changes to the label's text.
    setAccessibleDescription(m_body->text());

    m_consent = wideButton(tr("Consent"), QStringLiteral("consentButton"), card);
    m_consent->setBackgroundColor(primary);
    m_consent->setTitleColor(named("OnPrimary", Qt::white, QColor(0x38, 0x1E, 0x72)));
    m_decline = wideButton(tr("Do not consent"), QStringLiteral("consentDeclineButton"), card);
    m_decline->setBorder(1, named("OutlineNonActive", QColor(0xCA, 0xC4, 0xD0), QColor(0x49, 0x45, 0x4F)));
    m_decline->setTitleColor(onSurface);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 24, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(m_body);
    // QUrl gives the scheme in lower case, so "HTTPS" passes as well. An empty address has no
    // scheme and gets no button.
    if (privacyPolicy.isValid() && (privacyPolicy.scheme() == u"https" || privacyPolicy.scheme() == u"http")) {
        m_privacy = new Button(tr("Privacy policy"), card);
        m_privacy->setObjectName(QStringLiteral("consentPrivacyPolicyButton"));
        m_privacy->setFont(Fonts::namedOrSystem(QStringLiteral("Gilroy-SemiBold"), 15));
        m_privacy->setTitleColor(primary);
        m_privacy->setContentInsets(QMargins(0, 4, 0, 4));
        // The address is captured by value because the constructor's parameter is gone by the time
        // of a click. Opening the page leaves the dialog up.
        connect(m_privacy, &Button::clicked, this, [privacyPolicy] { UrlOpener::open(privacyPolicy); });
        layout->addWidget(m_privacy, 0, Qt::AlignLeft);
    }
    layout->addSpacing(4);
    layout->addWidget(m_consent);
    layout->addWidget(m_decline);

    connect(m_consent, &Button::clicked, this, [this] { closeWith(ConsentChoice::consented); });
    connect(m_decline, &Button::clicked, this, [this] { closeWith(ConsentChoice::declined); });

    // Cover the whole host, and keep covering it as it is resized.
    if (host) {
        // Qt drops the filter when either object is destroyed, so it is not removed by hand.
        host->installEventFilter(this);
        // Has to come before layoutCard below, which works from the view's width and height.
        setGeometry(host->rect());
    }
    // Attached before the first layoutCard, which looks it up to lay out the content again.
    ViewOverflowScroll::attach(card);
    layoutCard();
    raise();
    // A child made after its parent was shown stays hidden until it is shown itself.
    show();
    // Takes the focus away from the widget underneath, which would otherwise go on receiving the
    // keys.
    m_consent->setFocus(Qt::OtherFocusReason);
}

// Sizes the card and centres it in the cover. For a cover of 400 by 300 the width is min(360, 400
// - 48) = 352; if the text needs a height of 500 there, it is cut to 300 - 48 = 252 and the card
// sits at (24, 24). The lower bounds of 0 keep the size from going negative in a window smaller
// than the margins.
void ConsentFormView::layoutCard()
{
    // The card's height is what its wrapped text needs at its width, never the size hint: a
    // word-wrapped label's hint is for some other width and clips lines.
    const int w = std::max(0, std::min(kCardMaxWidth, width() - 2 * kCardMargin));
    const int needed = m_card->hasHeightForWidth() ? m_card->heightForWidth(w) : m_card->sizeHint().height();
    // In a window too short for it, the card keeps inside and its content scrolls, so that the
    // buttons the focus reaches come into sight.
    const int h = std::min(needed, std::max(0, height() - 2 * kCardMargin));
    m_card->setGeometry((width() - w) / 2, std::max(0, (height() - h) / 2), w, h);
    // Comes after setGeometry so that the scrolling works from the card's new size.
    if (ViewOverflowScroll* overflow = ViewOverflowScroll::of(m_card)) overflow->relayout();
}

void ConsentFormView::closeWith(std::optional<ConsentChoice> choice)
{
    if (m_closed) return;
    // Set before the callback runs, so a callback that closes the view again does not report
    // twice.
    m_closed = true;
    hide();
    if (m_finished) m_finished(choice);
    // Deletion waits for the event loop because this call can come from the clicked signal of a
    // button inside the view, whose code is still running. The callback and what it captured live
    // until then.
    deleteLater();
}

bool ConsentFormView::eventFilter(QObject* watched, QEvent* event)
{
    // The host already has its new size when this event arrives. The event is only observed and
    // passed on, so the host still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool ConsentFormView::event(QEvent* event)
{
    // The card's content asked for another size (a font or text change).
    if (event->type() == QEvent::LayoutRequest) layoutCard();
    return QWidget::event(event);
}

void ConsentFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCard();
}

void ConsentFormView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWith(std::nullopt);
        // Returning without the base call leaves the event accepted, so the same Escape does not
        // travel on to the host. Other keys go to the base class, which ignores them and lets them
        // reach the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}

void ConsentFormView::mousePressEvent(QMouseEvent* event)
{
    // The cover takes presses so that nothing underneath is reached while the form is up.
    event->accept();
}

void ConsentFormView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An alpha of 115 out of 255 is about 45 percent black, so the host stays visible. The card is
    // a child and is painted after this, so it is not dimmed.
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

} // namespace ornivel
