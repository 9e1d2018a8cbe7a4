/*
 * Shifts the icon left and gives the button its square starting size.
 */
#include "ui/dialogs/QuestionInfoButton.h"

namespace ornivel {

QuestionInfoButton::QuestionInfoButton(QWidget* parent)
    : Button(parent)
{
    setContentInsets(QMargins(-16, 0, 0, 0));
    resize(kSide, kSide);
}

} // namespace ornivel
