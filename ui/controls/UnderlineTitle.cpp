#include "ui/controls/UnderlineTitle.h"

#include "platform/kit/views/Button.h"

namespace ornivel {

void underlineTitle(Button* button)
{
    if (!button || button->title(ControlState::Normal).isEmpty()) return;
    QFont font = button->font();
    font.setUnderline(true);
    button->setFont(font);
    // Text and underline in the normal colour, whatever the state.
    const Color color = button->titleColor(ControlState::Normal);
    for (ControlState state : {ControlState::Highlighted, ControlState::Selected, ControlState::Disabled})
        button->setTitleColor(color, state);
}

} // namespace ornivel
