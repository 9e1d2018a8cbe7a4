#pragma once

#include "platform/kit/base/Color.h"

#include <QAbstractButton>

namespace ornivel {

// An on/off switch. valueChanged reports the user's toggles; setOn() from code is silent.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);

    Color onTintColor() const { return m_onTint; }
    void setOnTintColor(const Color& color);
    Color thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(const Color& color);

    QSize sizeHint() const override { return {51, 31}; }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_onTint;
    Color m_thumbTint;
};

} // namespace ornivel
