#pragma once

#include <QString>

#include <functional>

namespace ornivel {

// One button of an alert or action sheet. The handler runs after the alert has gone.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive };

    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
    bool enabled = true;
};

} // namespace ornivel
