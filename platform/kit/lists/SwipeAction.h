#pragma once

#include "platform/core/Image.h"
#include "platform/kit/base/Color.h"

#include <QString>

#include <functional>

namespace ornivel {

// One button revealed by swiping a table row from its trailing edge. The handler runs when the
// button is tapped (or the row is swiped fully for the first action) and calls its completion
// with whether the action was performed; the row closes either way.
struct SwipeAction {
    enum class Style { Normal, Destructive };
    using Handler = std::function<void(std::function<void(bool performed)> completion)>;

    Style style = Style::Normal;
    QString title;
    Image image;
    Color backgroundColor;
    Handler handler;
};

} // namespace ornivel
