/*
 * Works out consent locally from the request's parameters and the answer kept in the defaults
 * store. requestInfoUpdate sets the consent and form status, loadForm hands out a form while the
 * form status is available, and the user's answer comes back through recordChoice, which updates
 * the status and writes the store. consentStatus prefers the status held in memory and falls back
 * on the stored answer. An update therefore has to come before loadForm, while choice and
 * consentStatus can be asked at any time.
 */
#include "platform/sdk/ConsentInformation.h"

#include "platform/core/Json.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SharedInstance.h"

#include <QDateTime>

namespace ornivel {

namespace {

SharedInstance<ConsentInformation>& instance()
{
    static SharedInstance<ConsentInformation> holder;
    return holder;
}

// Codes in use here: 1 for a failed update, 2 for no available form, 3 for a failed form load, 4
// for an answer that could not be saved.
PlatformError consentError(int code, const QString& message)
{
    return {QStringLiteral("consent"), code, message};
}

const char* geographyName(ConsentRequestParameters::Geography geography)
{
    switch (geography) {
    case ConsentRequestParameters::Geography::unknown: return "unknown";
    case ConsentRequestParameters::Geography::eea: return "eea";
    case ConsentRequestParameters::Geography::notEea: return "notEea";
    }
    return "";
}

} // namespace

std::shared_ptr<ConsentInformation> ConsentInformation::shared()
{
    return instance().get();
}

std::shared_ptr<ConsentInformation> ConsentInformation::setShared(std::shared_ptr<ConsentInformation> information)
{
    return instance().replace(std::move(information));
}

ConsentInformation::ConsentInformation(std::shared_ptr<DefaultsStore> store)
    : m_store(std::move(store))
{
}

std::shared_ptr<DefaultsStore> ConsentInformation::store() const
{
    return m_store ? m_store : DefaultsStore::standard();
}

void ConsentInformation::requestInfoUpdate(const ConsentRequestParameters& parameters,
                                           std::function<void(std::optional<PlatformError>)> completion)
{
    std::optional<PlatformError> failure;
    const auto& debug = parameters.debugSettings;
    // A simulated failure changes no member, so the statuses and parameters of an earlier update
    // stay in force.
    if (!debug.simulatedUpdateError.isEmpty()) {
        failure = consentError(1, debug.simulatedUpdateError);
    } else {
        m_parameters = parameters;
        // The under-age tag is tested first and outranks both geography and a stored answer: with
        // the tag set and geography eea, the status is still notRequired and loadForm fails with
        // code 2.
        if (parameters.tagForUnderAgeOfConsent) {
            m_formStatus = ConsentFormStatus::unavailable;
            m_status = ConsentStatus::notRequired;
        } else {
            m_formStatus = ConsentFormStatus::available;
            // Outside the area the form stays available although it is not required. For unknown
            // and eea alike, a stored "declined" gives obtained, and no stored answer gives
            // required.
            if (debug.geography == ConsentRequestParameters::Geography::notEea) m_status = ConsentStatus::notRequired;
            else m_status = choice() ? ConsentStatus::obtained : ConsentStatus::required;
        }
    }

    json::Value arguments = {
        {"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent},
        {"geography", geographyName(debug.geography)},
    };
    if (failure) {
        arguments["error"] = failure->message.toStdString();
    } else {
        arguments["consentStatus"] = consentStatusName(consentStatus()).toStdString();
        arguments["formStatus"] = consentFormStatusName(m_formStatus).toStdString();
    }
    SdkLog::shared().record(QStringLiteral("consent.requestInfoUpdate"), arguments);

    if (!completion) return;
    // The lambda holds its own copy of the result and no pointer to this object, so it can run
    // after the object has gone.
    MainQueue::async([completion = std::move(completion), failure] { completion(failure); });
}

ConsentStatus ConsentInformation::consentStatus() const
{
    if (m_status) return *m_status;
    return choice() ? ConsentStatus::obtained : ConsentStatus::unknown;
}

std::optional<ConsentChoice> ConsentInformation::choice() const
{
    const auto stored = store()->mapValue(QString::fromLatin1(kDefaultsKey));
    if (!stored) return std::nullopt;
    // A value that is not text, or a name that matches no choice, counts as no answer, so the user
    // is asked again.
    const auto name = stored->value(QStringLiteral("choice"), DefaultsValue(QString())).toText();
    return name ? consentChoiceFromName(*name) : std::nullopt;
}

// Obtained means answered, not agreed: this is true after "declined" as well, and callers who need
// the answer itself must ask choice().
bool ConsentInformation::canRequestAds() const
{
    const ConsentStatus status = consentStatus();
    return status == ConsentStatus::obtained || status == ConsentStatus::notRequired;
}

void ConsentInformation::loadForm(std::function<void(Result<std::shared_ptr<ConsentForm>>)> completion)
{
    using Loaded = Result<std::shared_ptr<ConsentForm>>;
    std::optional<Loaded> loaded;
    // The form status starts as unknown, so a call before any update fails here too; the simulated
    // load error is looked at only once a form is available.
    if (m_formStatus != ConsentFormStatus::available) {
        loaded = Loaded::failure(consentError(2, QStringLiteral("No consent form is available.")));
    } else if (const QString& error = m_parameters.debugSettings.simulatedLoadError; !error.isEmpty()) {
        loaded = Loaded::failure(consentError(3, error));
    } else {
        loaded = Loaded::success(std::make_shared<ConsentForm>(weak_from_this()));
    }

    SdkLog::shared().record(QStringLiteral("consent.loadForm"),
                            {{"loaded", loaded->isSuccess()},
                             {"error", loaded->isSuccess() ? std::string() : loaded->error().message.toStdString()}});

    if (!completion) return;
    // The result is moved from only here, after the log record above has read it.
    MainQueue::async([completion = std::move(completion), loaded = std::move(*loaded)] { completion(loaded); });
}

bool ConsentInformation::reset()
{
    // Emptied rather than set to unknown, so that consentStatus reads the store again: should the
    // stored answer survive a failed removal, the status is obtained.
    m_status.reset();
    m_formStatus = ConsentFormStatus::unknown;
    const bool removed = store()->remove(QString::fromLatin1(kDefaultsKey));
    SdkLog::shared().record(QStringLiteral("consent.reset"), {{"removed", removed}});
    return removed;
}

Outcome<> ConsentInformation::recordChoice(ConsentChoice choice)
{
    // notRequired is kept even when the user answers; an empty status becomes obtained. This comes
    // before the write, so the answer counts for this run even if saving fails.
    if (m_status != ConsentStatus::notRequired) m_status = ConsentStatus::obtained;
    const DefaultsValue::Map stored{
        {QStringLiteral("status"), DefaultsValue(QStringLiteral("obtained"))},
        {QStringLiteral("choice"), DefaultsValue(consentChoiceName(choice))},
        {QStringLiteral("time"), DefaultsValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs))},
    };
    if (store()->setMap(QString::fromLatin1(kDefaultsKey), stored)) return Outcome<>::success({});
    return Outcome<>::failure(consentError(4, QStringLiteral("The consent choice could not be saved.")));
}

} // namespace ornivel
