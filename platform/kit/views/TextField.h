#pragma once

#include "platform/kit/base/Color.h"

#include <QLineEdit>

#include <functional>

namespace ornivel {

// A one-line text field with a placeholder. shouldChangeText sees every edit the user makes
// (typing, pasting, deleting) as the text it would give, and can refuse it; setText() from code
// is never asked. editingChanged reports the user's edits only.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    using ShouldChange = std::function<bool(const QString& proposed)>;

    explicit TextField(QWidget* parent = nullptr);

    void setShouldChangeText(ShouldChange shouldChange);

    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    Color placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const Color& color);

signals:
    void editingChanged(const QString& text);
    void editingDidBegin();
    void editingDidEnd();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyColors();

    ShouldChange m_shouldChange;
    Color m_textColor;
    Color m_placeholderColor;
};

} // namespace ornivel
