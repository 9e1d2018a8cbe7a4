#pragma once

#include <QWidget>

namespace ornivel {

// The "Apply" call to action of the editing sheets; the host attaches its tap.
class ApplyButtonView : public QWidget {
    Q_OBJECT
public:
    explicit ApplyButtonView(QWidget* parent = nullptr);
};

} // namespace ornivel
