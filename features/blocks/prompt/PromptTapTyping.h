#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace ornivel {

// A prompt box shown as one tap target that edits the prompt elsewhere (the fill and outpaint
// panels): a letter typed on it is the start of the prompt, not a key lost on a button. The
// letter goes to typed(), which opens the editor with it; Space and Return still press the box.
class PromptTapTyping : public QObject {
    Q_OBJECT
public:
    using Typed = std::function<void(const QString& text)>;

    // Watches the tap target's keys for as long as it lives.
    static void install(QWidget* tapTarget, Typed typed);

    // Whether a key press with this text and these modifiers types a character (not a shortcut,
    // not a press of the control).
    static bool typesText(const QString& text, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PromptTapTyping(QWidget* tapTarget, Typed typed);
    Typed m_typed;
};

} // namespace ornivel
