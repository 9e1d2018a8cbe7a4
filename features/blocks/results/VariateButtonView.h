#pragma once

#include "ui/controls/GenerateButtonView.h"

namespace ornivel {

// The call to action of the variation settings sheet: "Variate" with the reload icon.
class VariateButtonView : public GenerateButtonView {
    Q_OBJECT
public:
    explicit VariateButtonView(QWidget* parent = nullptr);
};

} // namespace ornivel
