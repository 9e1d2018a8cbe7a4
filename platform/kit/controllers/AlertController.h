#pragma once

#include "platform/kit/controllers/AlertAction.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/ViewController.h"

#include <QFont>
#include <QList>

class QSpacerItem;

namespace ornivel {

class Button;
class Label;
class MessageScroll;

// An alert (a card in the middle) or an action sheet (a card at the bottom, the cancel action on
// its own below), presented over the full screen above a dimmed backdrop. Its title is the
// controller's title. Each action is a button named "alertAction" whose text is the action's
// title; a tap dismisses the alert and then runs the action's handler. Escape, and for an action
// sheet a tap on the backdrop, run the cancel action when there is one; Escape on an alert with
// only one action runs that one.
class AlertController : public ViewController {
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    static constexpr int kAlertWidth = 270;
    static constexpr double kCornerRadius = 14.0;

    AlertController(const QString& title, const QString& message, Style style = Style::Alert);

    Style preferredStyle() const { return m_style; }
    QString message() const { return m_message; }
    void setMessage(const QString& message);

    void addAction(AlertAction action);
    QList<AlertAction> actions() const { return m_actions; }

    // Looks of the card.
    void setCardBackgroundColor(const Color& color);
    void setTitleFont(const QFont& font);
    void setTitleColor(const Color& color);
    void setActionsTitleColor(const Color& color);
    // The first action with exactly this title; nothing happens when none has it.
    void setActionTitleColor(const QString& actionTitle, const Color& color);

    Label* titleLabel();
    Label* messageLabel();
    Button* actionButton(const QString& actionTitle);
    QWidget* cardView();

    // What a tap on the action does.
    void triggerAction(int index);
    // Runs the cancel action, or the only action of an alert that has one (not a destructive one);
    // returns whether there was one.
    bool cancel();

    // Escape wherever the keyboard is in the window: what Escape on the alert itself does.
    bool handleBackKey() override { return cancel(); }

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;

private:
    // Room above the actions only for a title or message: an action sheet without them starts
    // with its first action.
    void updateHeader();
    void rebuildActions();
    int cancelIndex() const;
    // What Escape runs: the cancel action, else an alert's only action; -1 for none.
    int escapeIndex() const;

    Style m_style;
    QString m_message;
    QList<AlertAction> m_actions;
    QWidget* m_card = nullptr;
    QWidget* m_cancelCard = nullptr;
    QWidget* m_actionsBox = nullptr;
    Label* m_titleLabel = nullptr;
    Label* m_messageLabel = nullptr;
    MessageScroll* m_messageScroll = nullptr;
    QSpacerItem* m_headerGap = nullptr;
    QList<Button*> m_buttons;
    Color m_cardColor;
    Color m_actionsColor;
    bool m_dismissing = false;
};

} // namespace ornivel
