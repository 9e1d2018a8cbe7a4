#include "ui/dialogs/FailureDialog.h"

#include "data/network/OrnivelError.h"
#include "ui/dialogs/SettingsProblemContent.h"

namespace ornivel {

std::optional<FailureDialog> FailureDialog::of(const OrnivelError& error)
{
    switch (error.kind()) {
    case OrnivelError::Case::settingsRefused:
        return FailureDialog{DialogType::SettingsProblem, SettingsProblemContent::refusedMessage(error)};
    case OrnivelError::Case::serviceUnreachable:
        // The network dialog offers to try again, and the service may be back by then.
        return FailureDialog{DialogType::NoInternetConnection, SettingsProblemContent::unreachableMessage(error)};
    case OrnivelError::Case::InternetNotAvailable: return FailureDialog{DialogType::NoInternetConnection, std::nullopt};
    default: return std::nullopt;
    }
}

} // namespace ornivel
