#pragma once

#include <QWidget>

namespace ornivel {

// A view whose corners are always half its height round: a capsule at any size.
class CapsuledView : public QWidget {
    Q_OBJECT
public:
    explicit CapsuledView(QWidget* parent = nullptr);

    double cornerRadius() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace ornivel
