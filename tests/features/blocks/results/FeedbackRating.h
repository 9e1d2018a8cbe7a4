#pragma once

// A result picture rated through the feedback sheet as a person does it, for the result screens'
// tests and the roads: the card's feedback button, thumbs down, the second option and Send.

#include "features/roads/onboarding/help/FeedbackViewController.h"
#include "features/blocks/result_core/ResultScreenCore.h"
#include "platform/kit/views/Button.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/NsfwCapsuleView.h"

#include <QString>

#include <functional>

namespace ornivel::test {

// Runs the app until the condition holds (moving a manual clock on as it goes); false at its deadline.
using WaitFor = std::function<bool(const std::function<bool()>&)>;

// The "Feedback Submitted!" capsule over the screen, or null.
inline NsfwCapsuleView* feedbackSubmittedToast(ViewController& screen)
{
    for (auto* capsule : screen.view()->findChildren<NsfwCapsuleView*>(QStringLiteral("capsuleToast")))
        if (capsule->text() == QStringLiteral("Feedback Submitted!") && capsule->isVisible()) return capsule;
    return nullptr;
}

// Rates the picture on show as the second option (explicit content) and waits until the sheet
// has gone. Empty on success, else the step that failed.
inline QString rateShownPictureAsSecondOption(ResultScreenCore& result, const WaitFor& waitFor)
{
    Button* feedbackButton = nullptr;
    for (auto* button : result.view()->findChildren<Button*>(QStringLiteral("feedbackBtn")))
        if (KitDriver::isTappable(button)) feedbackButton = button;
    if (!feedbackButton) return QStringLiteral("no feedback button on show");
    if (!KitDriver::tap(feedbackButton)) return KitDriver::failureReason();
    FeedbackViewController* sheet = nullptr;
    if (!waitFor([&] {
            sheet = qobject_cast<FeedbackViewController*>(result.presentedViewController());
            return sheet && !sheet->isBeingPresented();
        }))
        return QStringLiteral("the feedback sheet did not come");
    if (!KitDriver::tap(sheet->tDownBtn())) return KitDriver::failureReason();
    if (!waitFor([&] { return KitDriver::isTappable(sheet->optTwo()); })) return QStringLiteral("no options after thumbs down");
    if (!KitDriver::tap(sheet->optTwo()) || !KitDriver::tap(sheet->submitBtn())) return KitDriver::failureReason();
    if (!waitFor([&] { return !result.presentedViewController(); })) return QStringLiteral("the sheet did not close");
    return {};
}

} // namespace ornivel::test
