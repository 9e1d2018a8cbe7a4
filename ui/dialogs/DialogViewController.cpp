/*
 * Builds the shared modal dialog, fills it just before it appears and passes its taps to the
 * delegate. applyContent stores the texts and colours, and viewWillAppear writes them to the
 * views, by way of the error-code table when there is a custom message. The backdrop then sizes
 * and centres the card, and does so again when the window or the content changes. The cross,
 * Escape and a primary button marked as closing all end in closeBtn, which dismisses first and
 * reports afterwards; the other taps leave dismissal to the owner.
 */
#include "ui/dialogs/DialogViewController.h"

#include "data/network/ErrorCodeTable.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/MessageScroll.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/dialogs/DialogCardStyle.h"
#include "ui/dialogs/DialogType.h"
#include "ui/dialogs/RequestCancellation.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"


#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace ornivel {

namespace {

constexpr int kCardMaxWidth = DialogCardStyle::kCardMaxWidth;

// The dimmed full-screen backdrop; it keeps the card centred, at a width that fits the window and
// the height its content needs, never beyond the window: there the message scrolls.
class DialogBackdrop : public QWidget {
public:
    DialogBackdrop(DialogViewController* dialog) : m_dialog(dialog)
    {
        setObjectName(QStringLiteral("dialogView"));
        setFocusPolicy(Qt::StrongFocus);
    }
    void setCard(QWidget* card, MessageScroll* message)
    {
        m_card = card;
        m_message = message;
    }

    // Runs on a resize, on a LayoutRequest and before the dialog appears; until setCard has been
    // called it does nothing. m_laying stops a call made from within fitCard or setGeometry from
    // starting another round.
    void layoutCard()
    {
        if (!m_card || m_laying) return;
        m_laying = true;
        // With a margin of 24, a window 360 wide gives min(342, 360 - 48) = 312 and x = 24; at
        // 1000 wide the card stops at 342 and x is 329. The max with 0 keeps a tiny window from
        // giving a negative size.
        const int w = std::max(0, std::min(kCardMaxWidth, width() - 2 * DialogCardStyle::margin(width())));
        const int h = m_message->fitCard(m_card, w, std::max(0, height() - 2 * DialogCardStyle::margin(height())));
        m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        m_laying = false;
    }

protected:
    bool event(QEvent* event) override
    {
        // The card's content changed size.
        if (event->type() == QEvent::LayoutRequest) layoutCard();
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        layoutCard();
    }
    // A press on the dimmed area is accepted and does nothing, so it neither closes the dialog nor
    // travels on to a parent widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            m_dialog->closeBtn();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    DialogViewController* m_dialog;
    QWidget* m_card = nullptr;
    MessageScroll* m_message = nullptr;
    bool m_laying = false;
};

} // namespace

DialogViewController::DialogViewController() : ViewController(QStringLiteral("DialogViewController"))
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void DialogViewController::loadView()
{
    auto* root = new DialogBackdrop(this);
    auto* card = DialogCardStyle::makeCard(QStringLiteral("dialogCard"), root);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 12, 20, 20);
    layout->setSpacing(0);

    m_crossBtn = new CloseIconButton(card, {.icon = QStringLiteral("cross"), .side = 36});
    m_crossBtn->setObjectName(QStringLiteral("crossBtn"));
    m_crossBtn->setContentInsets(QMargins(6, 6, 6, 6));
    auto* crossRow = new QHBoxLayout;
    crossRow->addStretch(1);
    crossRow->addWidget(m_crossBtn);
    layout->addLayout(crossRow);

    m_titleLabel = DialogCardStyle::makeTitleLabel(QStringLiteral("titleLabel"), card);
    layout->addWidget(m_titleLabel);
    layout->addSpacing(8);

    m_bodyLabel = DialogCardStyle::makeBodyLabel(QStringLiteral("bodyLabel"), nullptr);
    m_bodyScroll = new MessageScroll(m_bodyLabel, card);
    layout->addWidget(m_bodyScroll);
    root->setCard(card, m_bodyScroll);
    layout->addSpacing(24);

    m_primaryBtn = DialogCardStyle::makeWideButton(QStringLiteral("primaryBtn"), card);
    m_primaryBtn->setDefault(true);
    DialogCardStyle::applyPrimaryLook(m_primaryBtn);
    layout->addWidget(m_primaryBtn);
    layout->addSpacing(12);

    m_secondaryBtn = DialogCardStyle::makeWideButton(QStringLiteral("secondaryBtn"), card);
    DialogCardStyle::applySecondaryLook(m_secondaryBtn);
    layout->addWidget(m_secondaryBtn);

    connect(m_primaryBtn, &Button::clicked, this, &DialogViewController::primaryAction);
    connect(m_secondaryBtn, &Button::clicked, this, &DialogViewController::secondaryAction);
    connect(m_crossBtn, &Button::clicked, this, &DialogViewController::closeBtn);
    setView(root);
}

// Like the four accessors after it, calls view() first, because the pointer is null until loadView
// has run.
Button* DialogViewController::crossBtn()
{
    view();
    return m_crossBtn;
}

Button* DialogViewController::primaryBtn()
{
    view();
    return m_primaryBtn;
}

Button* DialogViewController::secondaryBtn()
{
    view();
    return m_secondaryBtn;
}

Label* DialogViewController::bodyLabel()
{
    view();
    return m_bodyLabel;
}

Label* DialogViewController::titleLabel()
{
    view();
    return m_titleLabel;
}

// Stores the values and touches no view, so they show at the next viewWillAppear. Empty optionals
// are written too, so a reused dialog keeps no text or colour of the kind before it.
void DialogViewController::applyContent(const DialogContent& content, const std::optional<QString>& message)
{
    titleText = content.title;
    secondaryText = content.message;
    primaryBtnText = content.primaryButtonText;
    secondaryBtnText = content.secondaryButtonText;
    primaryButtonColor = content.primaryButtonColor;
    primaryButtonTextColor = content.primaryButtonTextColor;
    m_primaryCloses = content.primaryCloses;
    customMessage = message;
}

void DialogViewController::viewWillAppear(bool)
{
    // The test is whether a message is present, so an empty one still takes the error-code path.
    if (customMessage)
        configureForErrorCode();
    else
        configureWithTexts();
    // Comes after the texts, since the card's height depends on them. The cast holds because
    // loadView makes the root a DialogBackdrop; another root type would break it.
    static_cast<DialogBackdrop*>(view())->layoutCard();
}

QString DialogViewController::errorCode() const
{
    return customMessage ? serviceErrorCode(*customMessage) : QStringLiteral("0");
}

void DialogViewController::configureForErrorCode()
{
    configureSecondaryButton();
    const QString code = errorCode();
    // The table wins over the message's own words. An entry without a title or message gives an
    // empty string, and setBody then hides that part.
    if (errorCodeTable().contains(code)) {
        setBody(errorCodeTableEntry(code, QStringLiteral("title")).value_or(QString()),
                errorCodeTableEntry(code, QStringLiteral("message")).value_or(QString()));
    } else {
        // A message the table does not know is still the only word the user gets of the failure:
        // the words of a JSON error, never its braces.
        setBody(titleText.value_or(QString()),
                serviceErrorWords(customMessage.value_or(QString())).value_or(content(DialogType::ProcessingFailed).message));
    }
    m_crossBtn->show();
    m_primaryBtn->setTitle(primaryBtnText.value_or(QString()));
    // The stored kind colours are left out on this path, even when applyContent was given some.
    applyPrimaryColors(std::nullopt, std::nullopt);
}

void DialogViewController::configureWithTexts()
{
    configureSecondaryButton();
    m_crossBtn->show();
    setBody(titleText.value_or(QString()), secondaryText.value_or(QString()));
    m_primaryBtn->setTitle(primaryBtnText.value_or(QString()));
    applyPrimaryColors(primaryButtonColor, primaryButtonTextColor);
}

// Both configure methods call this first, so its view() call has loaded the buttons and labels
// before they use them. Visibility follows the optional, not the text: a present but empty text
// shows a blank button.
void DialogViewController::configureSecondaryButton()
{
    view();
    m_secondaryBtn->setTitle(secondaryBtnText.value_or(QString()));
    m_secondaryBtn->setVisible(secondaryBtnText.has_value());
}

void DialogViewController::applyPrimaryColors(const std::optional<Color>& background, const std::optional<Color>& title)
{
    // A kind without colours shows the button's own look, not the colours of the kind before it.
    DialogCardStyle::applyPrimaryLook(m_primaryBtn);
    if (background) m_primaryBtn->setBackgroundColor(*background);
    if (title) m_primaryBtn->setTitleColor(*title);
}

void DialogViewController::setBody(const QString& title, const QString& body)
{
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    m_bodyLabel->setText(body);
    // A message of paragraphs (a file and the list of what is wrong with it) reads down its left
    // edge; a sentence or two sit centred under the title.
    m_bodyLabel->setAlignment(body.contains(QStringLiteral("\n\n")) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    m_bodyScroll->setVisible(!body.isEmpty());
}

void DialogViewController::primaryAction()
{
    // A closing primary button goes no further: no request is cancelled here and didTapPrimary is
    // not called.
    if (m_primaryCloses) return closeBtn();
    // Runs before the delegate is told, so a request the owner starts in didTapPrimary comes after
    // the cancelling and is not caught by it.
    RequestCancellation::cancelDataTasks();
    if (auto* d = delegate.get()) d->didTapPrimary(*this);
}

// Cancels nothing, unlike the primary button. The text is copied before the call, so it outlasts
// an owner's change to the dialog; if the view never loaded, it is empty.
void DialogViewController::secondaryAction()
{
    const QString text = m_bodyLabel ? m_bodyLabel->text() : QString();
    if (auto* d = delegate.get()) d->didTapSecondary(*this, text);
}

void DialogViewController::closeBtn()
{
    // The owner may let go of the dialog in didClose; keep it until the call returns.
    auto self = std::static_pointer_cast<DialogViewController>(weak_from_this().lock());
    // self is null when no shared_ptr owns the dialog; guard then tells the completion whether the
    // object still exists, as a QPointer clears itself on destruction. The delegate is looked up
    // after the dismissal, so an owner gone by then is skipped.
    QPointer<DialogViewController> guard(this);
    dismiss(true, [self, guard] {
        if (!guard) return;
        if (auto* d = guard->delegate.get()) d->didClose(*guard);
    });
}

} // namespace ornivel
