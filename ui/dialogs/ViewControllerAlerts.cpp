/*
 * Builds alerts and action sheets from plain titles and closures, and passes styling on to the
 * alert controller. showAlert presents its alert itself on the main queue, whereas makeActionSheet
 * returns the sheet unpresented.
 */
#include "ui/dialogs/ViewControllerAlerts.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/AlertController.h"

#include <QPointer>

namespace ornivel {

void showAlert(ViewController& self, const QString& title, const QString& message, bool dismissAfterDestructive,
               const std::optional<QString>& defaultActionTitle, std::function<void()> defaultActionHandler,
               const std::optional<QString>& destructiveActionTitle, std::function<void()> destructiveActionHandler)
{
    QPointer<ViewController> presenter(&self);
    // Captures copies of the strings, titles and handlers, so the caller's own may be gone when
    // the block runs. The screen is held weakly and checked first.
    MainQueue::async(&self, [=] {
        if (!presenter) return;
        auto alert = std::make_shared<AlertController>(title, message, AlertController::Style::Alert);
        // An action exists only if its title is given; a handler passed without a title is never
        // used.
        if (defaultActionTitle) alert->addAction({*defaultActionTitle, AlertAction::Style::Default, defaultActionHandler});
        if (destructiveActionTitle) {
            // The handler runs before the dismissal, and the screen is checked again after it
            // because the handler may have led to its destruction.
            alert->addAction({*destructiveActionTitle, AlertAction::Style::Destructive, [=] {
                                  if (destructiveActionHandler) destructiveActionHandler();
                                  if (dismissAfterDestructive && presenter) presenter->dismiss(true);
                              }});
        }
        presenter->present(alert, true);
    });
}

std::shared_ptr<AlertController> makeActionSheet(const ActionSheetData& data)
{
    auto sheet = std::make_shared<AlertController>(data.title, data.description, AlertController::Style::ActionSheet);
    for (const QString& title : data.actions) {
        // Handlers are looked up by title, so two actions with the same title run the same
        // handler. A title with none stored still gets its button, which then runs nothing.
        const auto handler = data.actionHandlers.value(title);
        sheet->addAction({title, AlertAction::Style::Default, [handler] {
                              if (handler) handler();
                          }});
    }
    sheet->addAction({QStringLiteral("Cancel"), AlertAction::Style::Cancel, {}});
    return sheet;
}

void setBackgroundColor(AlertController& alert, const Color& color)
{
    alert.setCardBackgroundColor(color);
}

void setTitleAttributes(AlertController& alert, const std::optional<QFont>& font, const std::optional<Color>& color)
{
    // Without a title both settings are skipped; with one, font and colour apply independently,
    // and an absent value leaves that look unchanged.
    if (alert.title().isEmpty()) return;
    if (font) alert.setTitleFont(*font);
    if (color) alert.setTitleColor(*color);
}

void setActionsTitleColor(AlertController& alert, const Color& color)
{
    alert.setActionsTitleColor(color);
}

void setTitleColor(AlertController& alert, const Color& color, const QString& actionTitle)
{
    // Mind the order: the controller takes the title before the colour.
    alert.setActionTitleColor(actionTitle, color);
}

} // namespace ornivel
