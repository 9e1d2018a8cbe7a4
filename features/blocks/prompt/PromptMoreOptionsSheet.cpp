/*
 * Builds and styles the action sheet and returns it unpresented, so showing it is left to the
 * caller. It keeps no reference to the sheet; the returned shared pointer is the caller's hold on
 * it.
 */
#include "features/blocks/prompt/PromptMoreOptionsSheet.h"

#include "platform/kit/base/Localizable.h"
#include "platform/kit/base/SystemColors.h"
#include "platform/kit/controllers/AlertController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

std::shared_ptr<AlertController> PromptMoreOptionsSheet::make(std::function<void()> promptHistory)
{
    auto sheet = std::make_shared<AlertController>(QStringLiteral("More Options"), QString(), AlertController::Style::ActionSheet);
    sheet->setCardBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
    sheet->setTitleFont(Typography::font(FontFace::SemiBold, 13));
    sheet->setTitleColor(SystemColors::destructive());
    // The callback moves into the action, so whatever it captures must stay valid for as long as
    // the action can be chosen.
    sheet->addAction({localized(QStringLiteral("Prompt History")), AlertAction::Style::Default, std::move(promptHistory)});
    sheet->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    sheet->setActionsTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    return sheet;
}

} // namespace ornivel
