/*
 * Shows a consent dialog once and carries its outcome to the consent information and to the
 * caller. present either refuses with an error or opens a ConsentFormView, whose callback saves
 * the choice and calls finish; the view's destruction calls finish as well. The stored completion
 * decides between the two: the first call empties it and the second finds nothing to do.
 */
#include "platform/sdk/ConsentForm.h"

#include "platform/core/Json.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/ConsentFormView.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/SdkLog.h"
#include "platform/settings/Settings.h"

#include <QWidget>

namespace ornivel {

namespace {

PlatformError formError(int code, const QString& message)
{
    return {QStringLiteral("consent"), code, message};
}

} // namespace

ConsentForm::ConsentForm(std::weak_ptr<ConsentInformation> information)
    : m_information(std::move(information))
{
}

ConsentForm::~ConsentForm() = default;

ConsentFormView* ConsentForm::view() const
{
    return m_view.data();
}

void ConsentForm::present(QWidget* from, Completion completion)
{
    std::optional<PlatformError> refused;
    if (m_presented) refused = formError(5, QStringLiteral("This consent form has already been presented."));
    else if (!from) refused = formError(6, QStringLiteral("There is no window to present the consent form over."));

    SdkLog::shared().record(QStringLiteral("consent.presentForm"),
                            {{"presented", !refused.has_value()},
                             {"error", refused ? refused->message.toStdString() : std::string()}});
    if (refused) {
        // A refusal goes through the queue too, so the caller's completion does not run inside
        // present.
        if (completion) MainQueue::async([completion = std::move(completion), error = *refused] { completion(error); });
        return;
    }

    // Set only after the checks, so a call refused for want of a window can be made again.
    m_presented = true;
    m_completion = std::move(completion);
    // In strict mode a malformed address gives an invalid QUrl, for which the view adds no button.
    const QUrl privacyPolicy(Settings::shared().privacyPolicyURL, QUrl::StrictMode);
    // The dialog keeps its form alive while it is up, whoever else lets go of it.
    auto self = shared_from_this();
    m_view = new ConsentFormView(from->window(), privacyPolicy, [self](std::optional<ConsentChoice> choice) {
        std::optional<PlatformError> error;
        if (choice) {
            if (auto information = self->m_information.lock()) {
                auto saved = information->recordChoice(*choice);
                if (!saved) error = saved.error();
            }
        }
        SdkLog::shared().record(QStringLiteral("consent.formDismissed"),
                                {{"choice", choice ? consentChoiceName(*choice).toStdString() : std::string("none")}});
        self->finish(error);
    });
    // A window that goes away under the form ends it too; the caller still hears of it.
    QObject::connect(m_view, &QObject::destroyed, [self] {
        // This signal also follows an ordinary close, since the view deletes itself; by then
        // finish has emptied the completion and this error goes nowhere.
        self->finish(formError(7, QStringLiteral("The consent form was closed with its window.")));
    });
}

void ConsentForm::finish(std::optional<PlatformError> error)
{
    if (!m_completion) return;
    MainQueue::async([completion = std::move(m_completion), error] { completion(error); });
    // A moved-from std::function is in an unspecified state, so it is cleared explicitly for the
    // check above to hold on the next call.
    m_completion = nullptr;
}

} // namespace ornivel
