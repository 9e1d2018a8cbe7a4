#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QObject;

namespace ornivel {

class Button;
class HighlightTextualOverlayViewDelegate;

// The first-use tip of one of the prompt box's buttons. It is built a moment after it is asked
// for, so that the button has its final frame; a press of the box's buttons while it is on its way
// is no answer to it. The tip counts as spent once it is on show, or at once when there is no
// picture to show it with.
class PromptBoxTip {
public:
    PromptBoxTip() = default;
    PromptBoxTip(const PromptBoxTip&) = delete;
    PromptBoxTip& operator=(const PromptBoxTip&) = delete;
    ~PromptBoxTip();

    // The tip of this feature over the button; shown() runs once it is on show. The context ends
    // a tip still on its way.
    void show(const QString& featureId, Button* button, QObject* context, HighlightTextualOverlayViewDelegate* delegate,
              std::function<void()> shown);
    bool isPending() const { return m_pending; }
    QWidget* overlay() const { return m_overlay; }
    void remove();

private:
    QPointer<QWidget> m_overlay; // a HighlightTextualOverlay
    bool m_pending = false;
};

} // namespace ornivel
