#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"

#include <QAbstractButton>

namespace ornivel {

// A check box with an optional title. It draws a box and a tick, or the images given for the two
// states. valueChanged reports the user's taps; setChecked() from code is silent.
class CheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& title, QWidget* parent = nullptr);

    void setCheckedSilently(bool checked);
    void setImages(const Image& unchecked, const Image& checked);
    Color tintColor() const { return m_tint; }
    void setTintColor(const Color& color);

    QSize sizeHint() const override;

signals:
    void valueChanged(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_unchecked;
    Image m_checked;
    Color m_tint;
};

} // namespace ornivel
