#pragma once

#include "platform/sdk/ConsentStatus.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace ornivel {

// The consent dialog: a dimmed cover over its host window with a card that explains the
// choice and offers "Consent" and "Do not consent" (and the privacy policy, when its address
// is an http(s) page). Escape closes it without a choice. It removes itself once closed.
class ConsentFormView : public QWidget {
    Q_OBJECT
public:
    using Finished = std::function<void(std::optional<ConsentChoice> choice)>;

    ConsentFormView(QWidget* host, QUrl privacyPolicy, Finished finished);

    QPushButton* consentButton() const { return m_consent; }
    QPushButton* declineButton() const { return m_decline; }
    // Null when there is no privacy-policy page to open.
    QPushButton* privacyPolicyButton() const { return m_privacy; }

    // Closes as the user would: with a choice, or without one.
    void closeWith(std::optional<ConsentChoice> choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_consent = nullptr;
    QPushButton* m_decline = nullptr;
    QPushButton* m_privacy = nullptr;
    Finished m_finished;
    bool m_closed = false;
};

} // namespace ornivel
