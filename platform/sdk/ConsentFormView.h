#pragma once

#include "platform/sdk/ConsentStatus.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>


namespace ornivel {

class Button;
class Label;

// The consent dialog: a dimmed cover over its host window with a card that explains the
// choice and offers "Consent" and "Do not consent" (and the privacy policy, when its address
// is an http(s) page). Escape closes it without a choice. It removes itself once closed. The card
// is as tall as its text needs at the width it gets, in the app's own colours and buttons.
class ConsentFormView : public QWidget {
    Q_OBJECT
public:
    using Finished = std::function<void(std::optional<ConsentChoice> choice)>;

    ConsentFormView(QWidget* host, QUrl privacyPolicy, Finished finished);

    Button* consentButton() const { return m_consent; }
    Button* declineButton() const { return m_decline; }
    // Null when there is no privacy-policy page to open.
    Button* privacyPolicyButton() const { return m_privacy; }
    QWidget* card() const { return m_card; }
    Label* bodyLabel() const { return m_body; }

    // Closes as the user would: with a choice, or without one.
    void closeWith(std::optional<ConsentChoice> choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layoutCard();

    QWidget* m_card = nullptr;
    Label* m_body = nullptr;
    Button* m_consent = nullptr;
    Button* m_decline = nullptr;
    Button* m_privacy = nullptr;
    Finished m_finished;
    bool m_closed = false;
};

} // namespace ornivel
