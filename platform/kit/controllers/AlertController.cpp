/*
 * Builds an alert or action sheet from a title, a message and a list of actions, and runs the
 * action the user picks. loadView creates the card and its labels once; later changes to the
 * title, message or actions reach the widgets through updateHeader and rebuildActions, and changes
 * made before loading are just stored. Actions are known by their index in m_actions, which
 * differs from their order on screen. A button tap, Escape and a press on a sheet's backdrop meet
 * in triggerAction, which dismisses first and calls the handler from the dismissal's completion.
 */
#include "platform/kit/controllers/AlertController.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/MessageScroll.h"
#include "platform/kit/base/SystemColors.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ornivel {

namespace {

constexpr int kSheetMargin = 8;
constexpr int kButtonHeight = 44;

// The alert's root: the dimmed backdrop, which also takes the taps beside the card.
class AlertBackdrop : public QWidget {
public:
    explicit AlertBackdrop(AlertController* alert) : m_alert(alert)
    {
        setObjectName(QStringLiteral("alertView"));
        // A plain QWidget takes no focus by default. With this policy the backdrop can hold it,
        // and keyPressEvent then sees Escape even when no button has the focus.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 102));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The press is accepted for both styles, so nothing behind the alert receives it. For an
        // alert that is all that happens; a sheet also runs its cancel action, if it has one.
        event->accept();
        if (m_alert->preferredStyle() == AlertController::Style::ActionSheet) m_alert->cancel();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            // Escape is used up here even when cancel finds nothing to run: an alert with two
            // plain actions stays open and the key goes no further.
            event->accept();
            m_alert->cancel();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    AlertController* m_alert;
};

// A rounded card in the alert's colour.
class AlertCard : public QWidget {
public:
    // The card keeps a pointer to the controller's colour, not a copy. A new colour therefore
    // needs just a repaint, and the pointed-to Color must live as long as the card can paint.
    explicit AlertCard(const Color* color, QWidget* parent) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor fill = m_color->isValid() ? m_color->resolved(this) : SystemColors::alertButton().resolved(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), AlertController::kCornerRadius, AlertController::kCornerRadius);
        painter.fillPath(path, fill);
    }
    // Accepting the press stops it at the card. Passed on to the backdrop, a press between two
    // buttons would cancel an action sheet.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    const Color* m_color;
};

} // namespace

AlertController::AlertController(const QString& title, const QString& message, Style style)
    : m_style(style), m_message(message)
{
    setTitle(title);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(style == Style::Alert ? ModalTransitionStyle::CrossDissolve : ModalTransitionStyle::CoverVertical);
    // The labels do not exist before loadView, which reads title() itself, so a title changed
    // earlier needs no work here.
    connect(this, &ViewController::titleChanged, this, [this](const QString& t) {
        if (m_titleLabel) {
            m_titleLabel->setText(t);
            m_titleLabel->setVisible(!t.isEmpty());
            updateHeader();
        }
    });
}

void AlertController::setMessage(const QString& message)
{
    m_message = message;
    if (m_messageLabel) {
        m_messageLabel->setText(message);
        // The scroll is hidden rather than the label inside it, so that an empty message takes no
        // room in the card's layout.
        m_messageScroll->setVisible(!message.isEmpty());
        updateHeader();
    }
}

// Actions are appended and none is removed, so indexes already captured by buttons stay right. On
// a loaded alert the call replaces all buttons, and pointers from actionButton are then dangling.
void AlertController::addAction(AlertAction action)
{
    m_actions << std::move(action);
    if (isViewLoaded()) rebuildActions();
}

void AlertController::loadView()
{
    auto* root = new AlertBackdrop(this);
    // Its actions are a list: the arrows go between them, as Tab does.
    ArrowFocus::markList(root);
    m_card = new AlertCard(&m_cardColor, root);
    m_card->setObjectName(QStringLiteral("alertCard"));
    auto* layout = new QVBoxLayout(m_card);
    // The side margins apply to the actions as well: a card 270 wide leaves 270 - 2 * 16 = 238 for
    // its contents.
    layout->setContentsMargins(16, 18, 16, 0);
    layout->setSpacing(4);
    m_titleLabel = new Label(title(), m_card);
    m_titleLabel->setObjectName(QStringLiteral("alertTitle"));
    m_titleLabel->setFont(Fonts::system(17, QFont::DemiBold));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setVisible(!title().isEmpty());
    m_messageLabel = new Label(m_message);
    m_messageLabel->setObjectName(QStringLiteral("alertMessage"));
    Accessibility::setRole(m_messageLabel, Accessibility::Role::Message);
    m_messageLabel->setFont(Fonts::system(13));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setNumberOfLines(0);
    m_messageScroll = new MessageScroll(m_messageLabel, m_card);
    m_messageScroll->setVisible(!m_message.isEmpty());
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageScroll);
    m_headerGap = new QSpacerItem(0, 14, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(m_headerGap);
    m_actionsBox = new QWidget(m_card);
    layout->addWidget(m_actionsBox);
    if (m_style == Style::ActionSheet) {
        m_cancelCard = new AlertCard(&m_cardColor, root);
        m_cancelCard->setObjectName(QStringLiteral("alertCancelCard"));
        new QVBoxLayout(m_cancelCard);
        m_cancelCard->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The view is set before rebuildActions, because that ends in viewDidLayoutSubviews, which
    // returns early while there is no view to measure.
    setView(root);
    updateHeader();
    rebuildActions();
}

void AlertController::updateHeader()
{
    if (!m_card || !m_headerGap) return;
    // Either text is enough to keep the header room: with a title alone the top margin is 18 and
    // the gap 14, with neither both are 0.
    const bool header = !title().isEmpty() || !m_message.isEmpty();
    auto* layout = static_cast<QVBoxLayout*>(m_card->layout());
    layout->setContentsMargins(16, header ? 18 : 0, 16, 0);
    m_headerGap->changeSize(0, header ? 14 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A spacer's changeSize does not tell the layout that holds it, so without this the old gap
    // would stay in the cached sizes.
    layout->invalidate();
}

// Finds the first action of style Cancel. A second one gets no special place and is treated as an
// ordinary action when ordering.
int AlertController::cancelIndex() const
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].style == AlertAction::Style::Cancel) return i;
    return -1;
}

// Discards the buttons and their layout and makes them again from m_actions. Colours set on single
// buttons are lost in this, while m_actionsColor is applied anew.
void AlertController::rebuildActions()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // A widget holds one layout at a time, so the old one must go before the new QBoxLayout can be
    // installed. Deleting a layout leaves its widgets alone, which is why the buttons are deleted
    // separately above.
    delete m_actionsBox->layout();
    const int cancel = cancelIndex();
    const bool sideBySide = m_style == Style::Alert && m_actions.size() == 2;
    auto* box = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, m_actionsBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The cancel action goes first in a row of two and last in a column, as on the phone.
    QList<int> order;
    // For a column with actions 0 Cancel, 1 Copy, 2 Save the loop gives 1, 2 and the append makes
    // 1, 2, 0. For a two-button alert with 0 OK, 1 Cancel the prepend makes 1, 0.
    for (int i = 0; i < m_actions.size(); ++i)
        if (i != cancel) order << i;
    if (cancel >= 0) {
        if (sideBySide) order.prepend(cancel);
        else order.append(cancel);
    }
    // Null entries give m_buttons the length of m_actions, so the loop below can fill it in screen
    // order while every button still lands at its action's index.
    for (int i = 0; i < m_actions.size(); ++i) m_buttons << nullptr;
    // Enter takes an alert's first plain action (never one that destroys), or its only one.
    int defaultIndex = -1;
    if (m_style == Style::Alert) {
        // Styles Cancel, Default, Default give index 1. Cancel with Destructive gives -1, so
        // neither button becomes the default.
        for (int i = 0; i < m_actions.size() && defaultIndex < 0; ++i)
            if (m_actions[i].style == AlertAction::Style::Default) defaultIndex = i;
        if (defaultIndex < 0 && m_actions.size() == 1) defaultIndex = 0;
    }
    for (int i : order) {
        const AlertAction& action = m_actions[i];
        QWidget* parent = (m_style == Style::ActionSheet && i == cancel) ? m_cancelCard : m_actionsBox;
        auto* button = new Button(action.title, parent);
        button->setObjectName(QStringLiteral("alertAction"));
        button->setMinimumHeight(kButtonHeight);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setEnabled(action.enabled);
        button->setDefault(i == defaultIndex);
        button->setFont(Fonts::system(17, action.style == AlertAction::Style::Cancel ? QFont::DemiBold : QFont::Normal));
        // The destructive colour wins over m_actionsColor. With neither, the button keeps its own
        // title colour.
        if (action.style == AlertAction::Style::Destructive) button->setTitleColor(SystemColors::destructive());
        else if (m_actionsColor.isValid()) button->setTitleColor(m_actionsColor);
        connect(button, &Button::clicked, this, [this, i] { triggerAction(i); });
        if (parent == m_cancelCard) m_cancelCard->layout()->addWidget(button);
        else box->addWidget(button);
        // A child created under a parent that is already on show stays hidden until it is shown
        // explicitly, which matters when actions change on an open alert.
        button->show();
        m_buttons[i] = button;
    }
    // A card not yet on show hears nothing of the new buttons: it would keep the size it
    // measured of the box before them and lay them over one another.
    m_actionsBox->updateGeometry();
    m_card->layout()->invalidate();
    viewDidLayoutSubviews();
}

// Places the cards by hand, as the root has no layout. For a sheet in a root 812 high with a
// bottom inset of 34, bottom starts at 812 - 8 - 34 = 770; the cancel card is 56 high and sits at
// 714, and the main card must end at 770 - 56 - 8 = 706.
void AlertController::viewDidLayoutSubviews()
{
    QWidget* root = viewIfLoaded();
    if (!root || !m_card) return;
    const QMargins safe = safeAreaInsets();
    if (m_style == Style::Alert) {
        const int w = std::min(kAlertWidth, root->width() - 2 * kSheetMargin);
        // Never beyond the window: there the message scrolls, the title and actions on show.
        const int h = m_messageScroll->fitCard(m_card, w, std::max(0, root->height() - 2 * kSheetMargin));
        m_card->setGeometry((root->width() - w) / 2, (root->height() - h) / 2, w, h);
        return;
    }
    const int w = root->width() - 2 * kSheetMargin;
    int bottom = root->height() - kSheetMargin - safe.bottom();
    if (m_cancelCard && cancelIndex() >= 0) {
        const int ch = kButtonHeight + 12;
        m_cancelCard->setGeometry(kSheetMargin, bottom - ch, w, ch);
        bottom -= ch + kSheetMargin;
    }
    const int h = m_messageScroll->fitCard(m_card, w, std::max(0, bottom - kSheetMargin - safe.top()));
    m_card->setGeometry(kSheetMargin, bottom - h, w, h);
}

void AlertController::triggerAction(int index)
{
    // m_dismissing blocks a second tap or Escape while the dismissal runs, so one showing of the
    // alert runs one handler at most.
    if (index < 0 || index >= m_actions.size() || !m_actions[index].enabled || m_dismissing) return;
    m_dismissing = true;
    auto handler = m_actions[index].handler;
    // The completion holds this reference so that the controller lives until its handler has
    // returned, even if the dismissal drops the last other one. It is null, without an exception,
    // when no shared_ptr owns the controller.
    auto keepAlive = weak_from_this().lock();
    dismiss(true, [this, keepAlive, handler] {
        // Cleared before the handler runs, so a handler that presents this same alert again finds
        // its actions working.
        m_dismissing = false;
        if (handler) handler();
    });
}

int AlertController::escapeIndex() const
{
    if (const int index = cancelIndex(); index >= 0) return index;
    // An alert with one way out takes Escape as that way, unless it destroys something; an action
    // sheet's lone action is a choice, not a way out.
    if (m_style == Style::Alert && m_actions.size() == 1 && m_actions.first().style != AlertAction::Style::Destructive) return 0;
    return -1;
}

// True means that an action was found, not that it ran: a disabled action or a dismissal under way
// still gives true, and handleBackKey then counts the key as used.
bool AlertController::cancel()
{
    const int index = escapeIndex();
    if (index < 0) return false;
    triggerAction(index);
    return true;
}

void AlertController::setCardBackgroundColor(const Color& color)
{
    m_cardColor = color;
    if (m_card) m_card->update();
    if (m_cancelCard) m_cancelCard->update();
}

void AlertController::setTitleFont(const QFont& font)
{
    // Calling view() first makes sure that loadView has created the label, so this setter loads
    // the view early if need be.
    view();
    m_titleLabel->setFont(font);
}

void AlertController::setTitleColor(const Color& color)
{
    view();
    m_titleLabel->setTextColor(color);
}

void AlertController::setActionsTitleColor(const Color& color)
{
    m_actionsColor = color;
    if (isViewLoaded()) rebuildActions();
}

void AlertController::setActionTitleColor(const QString& actionTitle, const Color& color)
{
    // The colour goes straight to the button and is not stored, so the next rebuildActions drops
    // it. Set it after the last addAction.
    if (Button* button = actionButton(actionTitle)) button->setTitleColor(color);
}

Label* AlertController::titleLabel()
{
    view();
    return m_titleLabel;
}

Label* AlertController::messageLabel()
{
    view();
    return m_messageLabel;
}

Button* AlertController::actionButton(const QString& actionTitle)
{
    view();
    // With equal titles the first action wins. The button returned is valid until the next
    // rebuildActions deletes it.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].title == actionTitle) return m_buttons.value(i);
    return nullptr;
}

QWidget* AlertController::cardView()
{
    view();
    return m_card;
}

} // namespace ornivel
