/*
 * Takes the textual tips from the remote config and the stored feature list to the overlay on
 * screen, and back again through the callbacks. Each test uses fetch() to serve a config document
 * and wait until the view model has it; after that the view model and the list under kKey settle
 * what isTipOffered answers. A tap on a FakeComponent's info button goes to showComponentTip,
 * which switches the entry off in the store, tells the host and puts an overlay in the window.
 * When that overlay ends, the host and the tapped component both hear of it.
 */
#include "ui/tips/TextualOnboardingManager.h"

#include "app/di/Resolver.h"
#include "data/config/TextualOnboardingStore.h"
#include "data/config/UserDefaultsKeys.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/tips/TipScreen.h"
#include "ui/home/HomeViewModel.h"
#include "ui/tips/ComponentOnboardingProtocol.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"

#include <QPushButton>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The tests seed and read back the same key that the fetch fills, so a value written here is the
// stored list the remote one has to compete with.
const QString kKey = QString::fromLatin1(UserDefaultsKeys::textualOnboardingFeatures);

// The ids the table below asks about, and which of them a screen would offer.
QStringList offered(const HomeViewModel& home)
{
    QStringList ids;
    // The result follows this order and not that of the store, so expected lists must name Seed
    // before Steps. An id that is not in this array can never show up in a result.
    for (const char* id : {"CFGScale", "Seed", "Steps"})
        if (TextualOnboardingManager::isTipOffered(id, home)) ids << id;
    return ids;
}

// The features text is pasted in as raw JSON, without quoting. That lets a case send a value of
// the wrong type, such as a bare string in place of the list, while the document around it stays
// valid.
QByteArray remoteDocument(bool textualOnboarding, const QByteArray& features)
{
    return R"({"enable_textual_onboarding": )" + QByteArray(textualOnboarding ? "true" : "false") +
           R"(, "textual_onboarding_features": )" + features + "}";
}

// A setting component as the guidance-scale, seed, steps, image and negative-prompt controls
// behave: an info button beside the title, offered while the tip is due.
class FakeComponent : public QWidget, public TextualOnboardingManagerDelegate {
public:
    // The host is only borrowed and has to outlive the component. The label and the button are
    // children of this widget, so Qt deletes them with it.
    FakeComponent(QWidget* parent, QString featureId, ComponentOnboardingProtocol* host)
        : QWidget(parent)
        , featureId(std::move(featureId))
        , host(host)
    {
        title = new Label("CFG Scale", this);
        title->setGeometry(16, 0, 120, 30);
        infoButton = new QPushButton(this);
        infoButton->setObjectName("infoButton");
        infoButton->setGeometry(140, 3, 24, 24);
        // The component is the context object of the connection, so the connection ends when the
        // component is destroyed. It also passes itself as the delegate, which is how
        // textualOnboardingDidFinish gets called on the component that was tapped and on no other.
        QObject::connect(infoButton, &QPushButton::clicked, this, [this] {
            title->setTextColor(Color(Qt::gray));
            TextualOnboardingManager::showComponentTip(this->featureId, infoButton, title, this, this->host);
        });
    }

    // Takes a snapshot: the button does not follow the store by itself. A component that was not
    // tapped keeps its button until this is called again, which is why the test refreshes the
    // second one by hand.
    void refresh(const HomeViewModel& home)
    {
        infoButton->setVisible(host->allowsComponentOnboarding() && TextualOnboardingManager::isTipOffered(featureId, home));
    }

    // Undoes the grey title set by the click and hides the button without asking the store. The
    // calls are counted so that a test can tell one report from two.
    void textualOnboardingDidFinish() override
    {
        ++finished;
        infoButton->hide();
        title->setTextColor(Color(Qt::black));
    }

    QString featureId;
    ComponentOnboardingProtocol* host;
    Label* title = nullptr;
    QPushButton* infoButton = nullptr;
    int finished = 0;
};

struct RecordingHost : ComponentOnboardingProtocol {
    bool allowsComponentOnboarding() override { return true; }
    // Keeps each report in order, repeats included, so a tip that opens and closes once leaves
    // exactly {true, false}.
    void componentOnboardingDidChange(bool isActive) override { changes << isActive; }
    QList<bool> changes;
};

class TextualOnboardingManagerTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        container = Resolver::makeContainer();
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    }

    void fetch(const QByteArray& document)
    {
        server.setRemoteConfig(document);
        // Cleared first, so that the wait below cannot be met by the success of an earlier fetch
        // in the same test.
        home->remoteSuccess = std::nullopt;
        home->fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));
    }

    // The app started again: the defaults read back from their file.
    void restart()
    {
        // Only what has reached the file survives this. The view model stays the same object, so a
        // test fetches again afterwards to bring the store and the remote list together.
        DefaultsStore::setStandard(std::make_shared<DefaultsStore>(dir.path(QStringLiteral("config/defaults.json"))));
    }

    // Declared before home, so the fixture lets go of the view model before the container it was
    // built from.
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace

TEST_F(TextualOnboardingManagerTest, WhichTipsAreOffered)
{
    struct Case {
        const char* name;
        // No value means the key is removed, which is a different starting point from a stored
        // "[]".
        std::optional<QByteArray> stored;
        bool textualOnboarding;
        QByteArray remote;
        QStringList offered;
    };
    // CFGScale is left out on purpose: when a case offers it, it can only have come from the
    // stored list.
    const QByteArray remote = R"([{"feature_id": "Seed", "enable_onboarding": true},
                                  {"feature_id": "Steps", "enable_onboarding": true}])";
    const Case cases[] = {
        {"nothing stored: the remote list fills the store", std::nullopt, true, remote, {"Seed", "Steps"}},
        {"an empty stored list is filled as well", QByteArray("[]"), true, remote, {"Seed", "Steps"}},
        {"a stored list beats a changed remote list",
         QByteArray(R"([{"feature_id": "CFGScale", "enable_onboarding": true}])"), true, remote, {"CFGScale"}},
        {"the switch off hides every tip", std::nullopt, false, remote, {}},
        {"an entry without enable_onboarding is never offered", std::nullopt, true,
         R"([{"feature_id": "Seed"}, {"feature_id": "Steps", "enable_onboarding": false}])", {}},
        {"a switched-off first entry hides a duplicate that is still on",
         QByteArray(R"([{"feature_id": "Seed", "enable_onboarding": false}, {"feature_id": "Seed", "enable_onboarding": true}])"),
         true, remote, {}},
        {"a remote list that does not decode offers nothing", std::nullopt, true, R"("Seed")", {}},
        {"stored data that does not decode is replaced by the remote list", QByteArray("[{"), true, remote,
         {"Seed", "Steps"}},
    };
    for (const Case& c : cases) {
        // The store is set before the fetch because the fetch is where the two lists meet.
        // Removing the key matters as much as setting it, since the previous case may have left a
        // filled list behind.
        if (c.stored) DefaultsStore::standard()->setData(kKey, *c.stored);
        else DefaultsStore::standard()->remove(kKey);
        fetch(remoteDocument(c.textualOnboarding, c.remote));
        EXPECT_EQ(offered(*home), c.offered) << c.name;
    }
}

TEST_F(TextualOnboardingManagerTest, AnOpenedTipIsOffForGoodOnEveryScreenAndAfterARestart)
{
    fetch(remoteDocument(true, R"([{"feature_id": "CFGScale", "description": "guidance", "enable_onboarding": true},
                                   {"feature_id": "Seed", "description": "seed", "enable_onboarding": true}])"));
    KitScope scope;
    RecordingHost host;
    FakeComponent* inline_ = nullptr;
    FakeComponent* sheet = nullptr;
    scope.show(std::make_shared<TipScreen>([&](QWidget* view) {
        inline_ = new FakeComponent(view, "CFGScale", &host);
        inline_->setGeometry(0, 200, 390, 30);
        // Both components share one feature id and one host, but only the first is tapped. What
        // happens to the second shows what the store alone passes on.
        sheet = new FakeComponent(view, "CFGScale", &host); // the same control on another screen
        sheet->setGeometry(0, 600, 390, 30);
    }));
    inline_->refresh(*home);
    sheet->refresh(*home);
    ASSERT_TRUE(inline_->infoButton->isVisible());
    ASSERT_TRUE(sheet->infoButton->isVisible());

    ASSERT_TRUE(KitDriver::tap(inline_->infoButton));
    auto* tip = scope.window().findChild<HighlightTextualOverlay*>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(host.changes, QList<bool>{true});
    // The button sits at (140, 3) in a component placed at (0, 200), so in the window it starts at
    // x = 0 + 140 and y = 200 + 3, with its own 24 by 24 size.
    EXPECT_EQ(tip->transparentRect(), QRectF(140, 203, 24, 24)) << "the info button, in the window";
    EXPECT_TRUE(tip->options().doShowNotch);
    EXPECT_FALSE(tip->options().doShowTransparentArea);
    EXPECT_TRUE(tip->options().image.isNull());
    EXPECT_DOUBLE_EQ(tip->cornerRadius(), 20);
    EXPECT_EQ(tip->options().infoTextLabel, QString("CFG Scale"));
    auto* content = dynamic_cast<LabelHeading*>(tip->overlayContent());
    ASSERT_TRUE(content);
    // The text arrives after the overlay does, hence the wait. It is not the "guidance"
    // description sent with the config.
    ASSERT_TRUE(runUntil([&] { return content->headingLabel()->text() == "What is CFG scale?"; }));
    EXPECT_TRUE(content->infoLabel()->text().startsWith("CFG Scale adjusts how much"));

    // Switched off at once, and only that entry.
    EXPECT_EQ(loadTextualOnboardingFeatures(kKey),
              (QList<TextualFeatureOnboardingModel>{{"CFGScale", "guidance", false}, {"Seed", "seed", true}}));

    // A touch outside ends the tip: the host and the component hear it once.
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(20, 700)));
    // A second touch while the tip is ending must add nothing: a repeated report would leave
    // {true, false, false} in the host and 2 in finished.
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(20, 710)));
    // Moves the clock on by the report delay, so that the end is due before the host and the
    // component are checked.
    scope.advance(HighlightTextualOverlay::kReportDelay);
    EXPECT_TRUE(runUntil([&] { return scope.window().findChild<HighlightTextualOverlay*>() == nullptr; }));
    EXPECT_EQ(host.changes, (QList<bool>{true, false}));
    EXPECT_EQ(inline_->finished, 1);
    EXPECT_FALSE(inline_->infoButton->isVisible());

    // Every screen that shows the same tip, now and after a restart, even with a new remote list.
    sheet->refresh(*home);
    EXPECT_FALSE(sheet->infoButton->isVisible());
    restart();
    fetch(remoteDocument(true, R"([{"feature_id": "CFGScale", "enable_onboarding": true}])"));
    // The new remote list switches CFGScale on, yet the stored list read back from the file, with
    // CFGScale off and Seed on, decides.
    EXPECT_EQ(offered(*home), QStringList{"Seed"});
}

TEST_F(TextualOnboardingManagerTest, OutsideAScreenTheTipCountsAsSeenButIsNotShown)
{
    fetch(remoteDocument(true, R"([{"feature_id": "Steps", "enable_onboarding": true}])"));
    QWidget loose;
    auto* button = new QPushButton(&loose);
    RecordingHost host;
    // The button's parent is never put in a window, so no overlay comes back and the host hears
    // nothing. Steps was on in the fetched list, so the empty offer below shows that the entry was
    // switched off all the same.
    EXPECT_EQ(TextualOnboardingManager::showComponentTip("Steps", button, nullptr, nullptr, &host), nullptr);
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_EQ(offered(*home), QStringList{});
}
