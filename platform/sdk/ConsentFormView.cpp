#include "platform/sdk/ConsentFormView.h"

#include "platform/sdk/UrlOpener.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ornivel {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ConsentFormView::ConsentFormView(QWidget* host, QUrl privacyPolicy, Finished finished)
    : QWidget(host)
    , m_finished(std::move(finished))
{
    setObjectName(QStringLiteral("consentFormView"));
    setFocusPolicy(Qt::StrongFocus);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("consentFormCard"));
    card->setAutoFillBackground(true);
    card->setFrameShape(QFrame::StyledPanel);
    card->setMaximumWidth(360);

    auto* title = plainLabel(tr("Your data and ads"), card);
    title->setObjectName(QStringLiteral("consentTitleLabel"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);

    auto* body = plainLabel(tr("With your consent, this app and its partners may use data from this device to "
                               "personalise ads and to measure how the app is used. You can use the app either way."),
                            card);
    body->setObjectName(QStringLiteral("consentBodyLabel"));

    m_consent = new QPushButton(tr("Consent"), card);
    m_consent->setObjectName(QStringLiteral("consentButton"));
    m_consent->setDefault(true);
    m_decline = new QPushButton(tr("Do not consent"), card);
    m_decline->setObjectName(QStringLiteral("consentDeclineButton"));

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(body);
    if (privacyPolicy.isValid() && (privacyPolicy.scheme() == u"https" || privacyPolicy.scheme() == u"http")) {
        m_privacy = new QPushButton(tr("Privacy policy"), card);
        m_privacy->setObjectName(QStringLiteral("consentPrivacyPolicyButton"));
        m_privacy->setFlat(true);
        connect(m_privacy, &QPushButton::clicked, this, [privacyPolicy] { UrlOpener::open(privacyPolicy); });
        layout->addWidget(m_privacy, 0, Qt::AlignLeft);
    }
    layout->addWidget(m_consent);
    layout->addWidget(m_decline);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->addStretch();
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();

    connect(m_consent, &QPushButton::clicked, this, [this] { closeWith(ConsentChoice::consented); });
    connect(m_decline, &QPushButton::clicked, this, [this] { closeWith(ConsentChoice::declined); });

    // Cover the whole host, and keep covering it as it is resized.
    if (host) {
        host->installEventFilter(this);
        setGeometry(host->rect());
    }
    raise();
    show();
    m_consent->setFocus(Qt::OtherFocusReason);
}

void ConsentFormView::closeWith(std::optional<ConsentChoice> choice)
{
    if (m_closed) return;
    m_closed = true;
    hide();
    if (m_finished) m_finished(choice);
    deleteLater();
}

bool ConsentFormView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ConsentFormView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWith(std::nullopt);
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
    painter.fillRect(rect(), QColor(0, 0, 0, 115));
}

} // namespace ornivel
