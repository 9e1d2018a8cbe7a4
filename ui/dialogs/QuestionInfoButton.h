#pragma once

#include "platform/kit/views/Button.h"

namespace ornivel {

// The base screen's info button. Its content insets pull the icon 8 points towards the leading
// side, which shrinks a plain button's size hint below its frame; bars lay their items out by
// the hint, so this one reports its whole frame.
class QuestionInfoButton : public Button {
    Q_OBJECT
public:
    static constexpr int kSide = 48;

    explicit QuestionInfoButton(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSide, kSide}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace ornivel
