/*
 * Follows consent from the question to the stored answer. requestInfoUpdate settles whether
 * consent is needed and whether there is a form, loadForm yields that form, and present shows it
 * until a button, Escape or the loss of its window ends it. The order matters: loading before an
 * update fails. The answer goes to a DefaultsStore, so a second ConsentInformation on the same
 * file stands for the next launch. The fixture's helpers run the event loop to turn callbacks into
 * results.
 */
#include "platform/defaults/DefaultsStore.h"
#include "platform/kit/views/Button.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentFormView.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/settings/Settings.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

using namespace ornivel;
using ornivel::test::runUntil;
using ornivel::test::SdkTestScope;

namespace {

using Geography = ConsentRequestParameters::Geography;

// Gives each test a visible window to present over and a folder for its stores. host is declared
// after scope, so the window and any dialog on it are destroyed while the scope still exists.
class ConsentTest : public ::testing::Test {
protected:
    ConsentTest()
    {
        host.resize(390, 844);
        host.show();
    }

    // Each call makes a new store object over the named file, which lets a test act out a new
    // launch.
    std::shared_ptr<DefaultsStore> openStore(const QString& name = "defaults.json")
    {
        return std::make_shared<DefaultsStore>(scope.dir.path(name));
    }

    // Updates and returns what the completion said.
    static std::optional<PlatformError> update(ConsentInformation& information, ConsentRequestParameters parameters = {})
    {
        // A separate flag is needed because a successful update reports nullopt, which is also
        // what error starts with.
        bool done = false;
        std::optional<PlatformError> error;
        information.requestInfoUpdate(parameters, [&](std::optional<PlatformError> e) {
            error = e;
            done = true;
        });
        EXPECT_FALSE(done) << "the update answers later";
        EXPECT_TRUE(runUntil([&] { return done; }));
        return error;
    }

    static Result<std::shared_ptr<ConsentForm>> load(ConsentInformation& information)
    {
        std::optional<Result<std::shared_ptr<ConsentForm>>> loaded;
        information.loadForm([&](Result<std::shared_ptr<ConsentForm>> result) { loaded = result; });
        EXPECT_TRUE(runUntil([&] { return loaded.has_value(); }));
        // If no result came in time, the caller gets a failure instead of an access to an empty
        // optional.
        return loaded.value_or(Result<std::shared_ptr<ConsentForm>>::failure({}));
    }

    struct Presented {
        int completions = 0;
        std::optional<PlatformError> error;
    };

    // Starts the presentation and returns at once, so the test can act on the dialog before it
    // waits for the completion.
    std::shared_ptr<Presented> present(ConsentForm& form, QWidget* from)
    {
        // The completion shares ownership of the counter, so a late or second call still has a
        // valid place to be counted.
        auto presented = std::make_shared<Presented>();
        form.present(from, [presented](std::optional<PlatformError> error) {
            ++presented->completions;
            presented->error = error;
        });
        return presented;
    }

    // processEvents does not carry out deleteLater when no event loop is running, so those
    // deletions are sent by hand. The last pass handles events that the deletions posted.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    SdkTestScope scope;
    QWidget host;
};

} // namespace

TEST_F(ConsentTest, IsAskedUntilAnsweredAndTheAnswerOutlivesTheRun)
{
    Settings settings;
    settings.privacyPolicyURL = "https://example.com/privacy";
    // The form's policy address comes from the shared settings, so they are replaced before the
    // form is loaded. setShared hands back the former ones to restore at the end.
    const Settings previous = Settings::setShared(settings);

    auto information = std::make_shared<ConsentInformation>(openStore());
    EXPECT_EQ(information->consentStatus(), ConsentStatus::unknown);
    EXPECT_EQ(update(*information), std::nullopt);
    EXPECT_EQ(information->consentStatus(), ConsentStatus::required);
    EXPECT_EQ(information->formStatus(), ConsentFormStatus::available);
    EXPECT_FALSE(information->canRequestAds());

    auto form = load(*information);
    ASSERT_TRUE(form.isSuccess());
    auto presented = present(*form.value(), &host);
    // The dialog exists as soon as present returns; only the completion comes later.
    ConsentFormView* view = form.value()->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), host.rect()) << "the dialog covers the window it is shown over";
    // The dialog has to follow its window when that is resized, not just take its size once.
    host.resize(500, 700);
    EXPECT_EQ(view->geometry(), host.rect());
    ASSERT_NE(view->privacyPolicyButton(), nullptr);
    QTest::mouseClick(view->privacyPolicyButton(), Qt::LeftButton);
    EXPECT_EQ(scope.opened, QList<QUrl>({QUrl("https://example.com/privacy")}));
    EXPECT_EQ(presented->completions, 0) << "reading the policy does not close the form";

    QTest::mouseClick(view->consentButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return presented->completions > 0; }));
    // Gives a second completion and the dialog's deletion time to happen before the count and the
    // view are checked.
    settle();
    EXPECT_EQ(presented->completions, 1);
    EXPECT_EQ(presented->error, std::nullopt);
    EXPECT_EQ(form.value()->view(), nullptr) << "the dialog is gone once answered";
    EXPECT_EQ(information->consentStatus(), ConsentStatus::obtained);
    EXPECT_EQ(information->choice(), ConsentChoice::consented);
    EXPECT_TRUE(information->canRequestAds());
    Settings::setShared(previous);

    // The next launch reads the same file afresh.
    auto nextLaunch = std::make_shared<ConsentInformation>(openStore());
    EXPECT_EQ(nextLaunch->consentStatus(), ConsentStatus::obtained);
    // An update on a later launch leaves a stored answer alone and does not set the status back to
    // required.
    EXPECT_EQ(update(*nextLaunch), std::nullopt);
    EXPECT_EQ(nextLaunch->consentStatus(), ConsentStatus::obtained);

    // The second launch adds just its update to the log: no form was loaded or shown again.
    EXPECT_EQ(scope.log().events(), QStringList({"consent.requestInfoUpdate", "consent.loadForm", "consent.presentForm",
                                                 "consent.formDismissed", "consent.requestInfoUpdate"}));
    EXPECT_EQ(scope.log().first("consent.formDismissed")->text("choice"), QString("consented"));
}

TEST_F(ConsentTest, WhereTheUserIsPlacedDecidesWhetherConsentIsNeeded)
{
    // An unknown region is treated like one inside the area. Outside it no consent is needed, yet
    // a form can still be loaded; under the age of consent there is neither a need nor a form.
    const struct {
        const char* name;
        ConsentRequestParameters parameters;
        ConsentStatus status;
        ConsentFormStatus formStatus;
    } cases[] = {
        {"unknown region", {}, ConsentStatus::required, ConsentFormStatus::available},
        {"inside the area", {false, {Geography::eea, {}, {}}}, ConsentStatus::required, ConsentFormStatus::available},
        {"outside the area", {false, {Geography::notEea, {}, {}}}, ConsentStatus::notRequired, ConsentFormStatus::available},
        {"under the age of consent", {true, {}}, ConsentStatus::notRequired, ConsentFormStatus::unavailable},
    };
    // Each case has its own file, so no stored state passes from one to the next.
    for (const auto& c : cases) {
        auto information = std::make_shared<ConsentInformation>(openStore(QString(c.name) + ".json"));
        EXPECT_EQ(update(*information, c.parameters), std::nullopt) << c.name;
        EXPECT_EQ(information->consentStatus(), c.status) << c.name;
        EXPECT_EQ(information->formStatus(), c.formStatus) << c.name;
        EXPECT_EQ(load(*information).isSuccess(), c.formStatus == ConsentFormStatus::available) << c.name;
    }
}

TEST_F(ConsentTest, DecliningIsAnAnswerAndEscapeIsNone)
{
    auto information = std::make_shared<ConsentInformation>(openStore());
    update(*information);

    auto first = load(*information).value();
    auto escaped = present(*first, &host);
    // Escape ends the presentation without an error but also without a choice, so the status stays
    // required and the user can be asked again.
    QTest::keyClick(first->view(), Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return escaped->completions > 0; }));
    EXPECT_EQ(escaped->error, std::nullopt);
    EXPECT_EQ(information->consentStatus(), ConsentStatus::required);
    EXPECT_EQ(information->choice(), std::nullopt);

    // A form is shown once; asking again needs a new one.
    auto again = present(*first, &host);
    // The used form answers through its completion with an error and opens no second dialog.
    ASSERT_TRUE(runUntil([&] { return again->completions > 0; }));
    ASSERT_TRUE(again->error.has_value());
    EXPECT_EQ(first->view(), nullptr);

    auto second = load(*information).value();
    auto declined = present(*second, &host);
    QTest::mouseClick(second->view()->declineButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return declined->completions > 0; }));
    EXPECT_EQ(declined->error, std::nullopt);
    // obtained means that the user has answered, not that they agreed; choice() tells the two
    // apart.
    EXPECT_EQ(information->consentStatus(), ConsentStatus::obtained);
    EXPECT_EQ(information->choice(), ConsentChoice::declined);

    // After a reset the state is as before the first update: the status is unknown and the choice
    // is gone.
    EXPECT_TRUE(information->reset());
    EXPECT_EQ(information->consentStatus(), ConsentStatus::unknown);
    EXPECT_EQ(information->choice(), std::nullopt);
}

TEST_F(ConsentTest, FailuresReachTheCallerAndChangeNothing)
{
    auto information = std::make_shared<ConsentInformation>(openStore());
    auto beforeUpdate = load(*information);
    ASSERT_TRUE(beforeUpdate.isFailure()) << "no form before the service has been asked";

    ConsentRequestParameters failing;
    // A simulated update error makes the request itself fail with this text, and both statuses
    // stay as they were.
    failing.debugSettings.simulatedUpdateError = "The service could not be reached.";
    const auto error = update(*information, failing);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "The service could not be reached.");
    EXPECT_EQ(information->consentStatus(), ConsentStatus::unknown);
    EXPECT_EQ(information->formStatus(), ConsentFormStatus::unknown);

    ConsentRequestParameters loadFails;
    loadFails.debugSettings.simulatedLoadError = "The form did not load.";
    // A simulated load error leaves the update alone: it succeeds and sets the status to required,
    // and the failure appears when the form is loaded.
    EXPECT_EQ(update(*information, loadFails), std::nullopt);
    auto loaded = load(*information);
    ASSERT_TRUE(loaded.isFailure());
    EXPECT_EQ(loaded.error().message, "The form did not load.");
    EXPECT_EQ(information->consentStatus(), ConsentStatus::required);
}

TEST_F(ConsentTest, EveryPresentationEndsWithExactlyOneCompletion)
{
    auto information = std::make_shared<ConsentInformation>(openStore());
    update(*information);

    // Nothing to show it over.
    auto nowhere = load(*information).value();
    // Without a window there is nothing to click, so the refusal has to come through the
    // completion.
    auto refused = present(*nowhere, nullptr);
    ASSERT_TRUE(runUntil([&] { return refused->completions > 0; }));
    EXPECT_TRUE(refused->error.has_value());

    // The window goes away under the form.
    auto window = std::make_unique<QWidget>();
    window->show();
    auto orphaned = load(*information).value();
    auto closedWithWindow = present(*orphaned, window.get());
    // Destroys the window before any button was pressed. The completion must still come, with an
    // error, because no answer was given.
    window.reset();
    ASSERT_TRUE(runUntil([&] { return closedWithWindow->completions > 0; }));
    settle();
    EXPECT_EQ(closedWithWindow->completions, 1);
    EXPECT_TRUE(closedWithWindow->error.has_value());

    // The caller lets go of the form while it is shown: the dialog still answers.
    auto released = load(*information).value();
    auto answered = present(*released, &host);
    // QPointer becomes null when the widget is deleted, so it can show that the dialog outlives
    // the form and is gone after the answer.
    QPointer<ConsentFormView> view = released->view();
    // Drops the test's reference to the form. The dialog must still be able to record the answer
    // and call the completion.
    released.reset();
    ASSERT_FALSE(view.isNull());
    QTest::mouseClick(view->consentButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return answered->completions > 0; }));
    settle();
    EXPECT_EQ(answered->completions, 1);
    EXPECT_EQ(answered->error, std::nullopt);
    EXPECT_EQ(information->consentStatus(), ConsentStatus::obtained);
    EXPECT_TRUE(view.isNull());
}

TEST_F(ConsentTest, AnAnswerThatCannotBeSavedIsReportedButHoldsForTheRun)
{
    // A plain file takes the place of the store's folder, so defaults.json cannot be created below
    // it.
    QFile blocker(scope.dir.path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto information = std::make_shared<ConsentInformation>(openStore("not-a-folder/defaults.json"));
    update(*information);

    auto form = load(*information).value();
    auto presented = present(*form, &host);
    QTest::mouseClick(form->view()->consentButton(), Qt::LeftButton);
    ASSERT_TRUE(runUntil([&] { return presented->completions > 0; }));
    // The failed save is passed to the completion, while the answer stays in memory and counts as
    // obtained.
    ASSERT_TRUE(presented->error.has_value());
    EXPECT_EQ(information->consentStatus(), ConsentStatus::obtained);
}
