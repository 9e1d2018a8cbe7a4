#pragma once

#include "platform/kit/base/Color.h"

#include <QWidget>

namespace ornivel {

// A thin progress bar: a track and a rounded fill of the tint's colour up to the value (0 to 1).
class PGProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit PGProgressBar(QWidget* parent = nullptr);

    float progress() const { return m_progress; }
    void setProgress(float progress);
    Color progressTintColor() const { return m_tint; }
    void setProgressTintColor(const Color& color);

    QSize sizeHint() const override { return {200, 6}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_progress = 0;
    Color m_tint;
};

} // namespace ornivel
