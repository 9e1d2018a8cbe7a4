#pragma once

#include "platform/core/Result.h"
#include "platform/sdk/ConsentRequestParameters.h"
#include "platform/sdk/ConsentStatus.h"

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class ConsentForm;
class DefaultsStore;

// The consent service: whether the user's consent is needed, and the form that asks for it.
// The user's answer is kept in the defaults store under kDefaultsKey, so a later launch finds
// consent obtained and asks no more. Calls are recorded in the SDK log.
//
// Main thread only; made with std::make_shared (forms hold it weakly). Completions run once,
// later, on the main thread.
class ConsentInformation : public std::enable_shared_from_this<ConsentInformation> {
public:
    static constexpr const char* kDefaultsKey = "sdkConsent";

    static std::shared_ptr<ConsentInformation> shared();
    static std::shared_ptr<ConsentInformation> setShared(std::shared_ptr<ConsentInformation> information);

    // Null: the standard defaults store, looked up at each use.
    explicit ConsentInformation(std::shared_ptr<DefaultsStore> store = nullptr);

    // Works out the consent and form status; the completion gets nothing or the failure.
    void requestInfoUpdate(const ConsentRequestParameters& parameters,
                           std::function<void(std::optional<PlatformError>)> completion);

    // Before the first update: obtained when a stored answer exists, else unknown.
    ConsentStatus consentStatus() const;
    ConsentFormStatus formStatus() const { return m_formStatus; }
    // The stored answer, if any.
    std::optional<ConsentChoice> choice() const;
    // Ads may be requested once consent is obtained or not required.
    bool canRequestAds() const;

    // A form to present; fails unless the last update found one available.
    void loadForm(std::function<void(Result<std::shared_ptr<ConsentForm>>)> completion);

    // Forgets the stored answer and every status, as before the first launch.
    bool reset();

private:
    friend class ConsentForm;
    // Keeps the user's answer; the status is obtained from then on (for this run even when
    // the store cannot be written, which the result reports).
    Outcome<> recordChoice(ConsentChoice choice);
    std::shared_ptr<DefaultsStore> store() const;

    std::shared_ptr<DefaultsStore> m_store;
    std::optional<ConsentStatus> m_status;
    ConsentFormStatus m_formStatus = ConsentFormStatus::unknown;
    ConsentRequestParameters m_parameters;
};

} // namespace ornivel
