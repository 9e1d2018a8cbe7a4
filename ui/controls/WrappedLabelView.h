#pragma once

#include "platform/kit/base/Color.h"

#include <QFont>
#include <QMargins>
#include <QWidget>

namespace ornivel {
class Label;

// A label in a padded, rounded box (the toast's body).
class WrappedLabelView : public QWidget {
    Q_OBJECT
public:
    WrappedLabelView(const QString& text, const QFont& font, const Color& textColor, const Color& backgroundColor,
                     double alpha, double cornerRadius, QWidget* parent = nullptr);

    Label* label() const { return m_label; }
    // Space between the box and the label on each side.
    QMargins padding() const;

    virtual void setPadding(int padding);
    virtual void setHorizontalPadding(int padding);

private:
    Label* m_label;
};

} // namespace ornivel
