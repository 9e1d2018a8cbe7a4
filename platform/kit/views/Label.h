#pragma once

#include "platform/kit/base/Color.h"

#include <QLabel>

namespace ornivel {

// A text label. Text is plain unless setTextFormat() asks for rich text, so that text from
// outside is never read as markup. Named colours follow the window's appearance.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    Color textColor() const { return m_textColor; }
    void setTextColor(const Color& color);

    // 1 keeps the text on one line; 0 wraps it over as many lines as it needs; more than 1 wraps
    // it over at most that many.
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);

    // A one-line label ends its text with "…" when its frame is narrower than the text, so that a
    // narrow window squeezes it instead of growing wider than it is; a label that wraps ends the
    // last line its frame (and its number of lines) holds with "…" rather than cut a line off.
    // On unless turned off.
    bool truncatesTail() const { return m_truncatesTail; }
    void setTruncatesTail(bool truncates);
    // The text as drawn in the label's frame (the whole text, or its truncated form).
    QString visibleText() const;

    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    bool truncates() const;
    bool truncatesLines() const;
    QRect textRoom() const;
    double linePitch() const;
    QString wrappedVisibleText() const;

    Color m_textColor;
    int m_lines = 1;
    bool m_truncatesTail = true;
};

} // namespace ornivel
