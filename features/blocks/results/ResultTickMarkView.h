#pragma once

#include <QWidget>

namespace ornivel {

// The selection mark over a result thumbnail: a rounded outline in the accent colour. It takes
// no input, so taps reach the thumbnail under it. The thumbnail it marks reads as selected while
// it shows.
class ResultTickMarkView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 12;
    static constexpr double kLineWidth = 2.5;

    explicit ResultTickMarkView(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ornivel
