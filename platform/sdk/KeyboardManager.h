#pragma once

#include <QObject>

class QWidget;

namespace ornivel {

// Keyboard handling for the whole app. Enabled, it watches presses across the application:
// a press outside the text field being edited (on a label, an image, the background of a
// screen) ends editing, as a tap outside a field does on a phone. A press on another field, on
// the field itself or inside a pop-up (a context menu, a completer) changes nothing; controls
// that take the focus end editing by themselves.
//
// Main thread only; needs the QApplication. Changes are recorded in the SDK log.
class KeyboardManager : public QObject {
    Q_OBJECT
public:
    static KeyboardManager& shared();

    explicit KeyboardManager(QObject* parent = nullptr);
    ~KeyboardManager() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Kept for the app's configuration; a desktop keyboard has no toolbar to dock above it.
    bool isAutoToolbarEnabled() const { return m_autoToolbar; }
    void setAutoToolbarEnabled(bool enabled);

    bool resignsOnTouchOutside() const { return m_resignOnTouchOutside; }
    void setResignsOnTouchOutside(bool resign);

    // Asked for after a text view changed height. The desktop keyboard covers nothing, so
    // there is no layout to redo.
    void reloadLayoutIfNeeded() {}

    // Whether the widget takes typed text (line edits, editable text views, spin boxes).
    static bool isTextInput(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handlePress(QWidget* receiver, const QPoint& position);

    bool m_enabled = false;
    bool m_autoToolbar = false;
    bool m_resignOnTouchOutside = false;
};

} // namespace ornivel
