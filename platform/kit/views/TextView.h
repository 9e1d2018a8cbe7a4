#pragma once

#include "platform/kit/base/Color.h"

#include <QPlainTextEdit>

class QTextCharFormat;

namespace ornivel {

// A multi-line plain-text view with a placeholder. textDidChange reports the user's edits only,
// not setText(). With scrolling off, it asks for the height of its whole text. Runs of the text
// coloured through setForeground() follow the appearance as the view's own colours do.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable) { setReadOnly(!editable); }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);

    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    Color placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const Color& color);
    // A run's colour that the view draws in its current style: the format carries the colour of
    // each style, not only the one resolved now.
    static void setForeground(QTextCharFormat& format, const Color& color, const QWidget* view);

    QSize sizeHint() const override;

signals:
    void textDidChange();
    void editingDidBegin();
    void editingDidEnd();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool textFitsViewport() const;
    // Tab into a text that is there already puts the caret after it, so typing goes on from its end.
    void placeCaretForFocus(Qt::FocusReason reason);
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyColors();
    void applyRunColors();

    bool m_settingText = false;
    bool m_scrollEnabled = true;
    Color m_textColor;
    Color m_placeholderColor;
};

} // namespace ornivel
