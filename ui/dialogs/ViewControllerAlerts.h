#pragma once

#include "platform/kit/base/Color.h"
#include "ui/dialogs/ActionSheetData.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class AlertController;
class ViewController;

// A system-style alert from self, on a later turn of the main queue (callable from any thread).
// The default action comes first; its handler runs once the alert is gone. The destructive
// action runs its handler and then, when dismissAfterDestructive is set, dismisses self.
void showAlert(ViewController& self, const QString& title, const QString& message, bool dismissAfterDestructive,
               const std::optional<QString>& defaultActionTitle = std::nullopt,
               std::function<void()> defaultActionHandler = {},
               const std::optional<QString>& destructiveActionTitle = std::nullopt,
               std::function<void()> destructiveActionHandler = {});

// An action sheet with one action per title (running the handler stored under that title, if
// any) and a last "Cancel". The caller presents it.
std::shared_ptr<AlertController> makeActionSheet(const ActionSheetData& data);

// Looks of an alert: the card's colour; the title's font and colour (when it has a title); the
// colour of every action's title, or of the first action with exactly that title.
void setBackgroundColor(AlertController& alert, const Color& color);
void setTitleAttributes(AlertController& alert, const std::optional<QFont>& font, const std::optional<Color>& color);
void setActionsTitleColor(AlertController& alert, const Color& color);
void setTitleColor(AlertController& alert, const Color& color, const QString& actionTitle);

} // namespace ornivel
