// The message bar and the snack bar, on the manual clock.
#include "platform/core/Diagnostics.h"
#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitScope.h"
#include "ui/dialogs/ActiveMessageBar.h"
#include "ui/dialogs/MessageBarViewController.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Shared screen for the message bar tests. Animations are on, so fades take time on the manual
// clock and a test moves it with scope.advance(). The members are built in the order written, so
// the scope and its window exist before the constructor uses them.
struct BarScreen {
    KitScope scope{/*animations=*/true};
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    BarScreen()
    {
        // QMargins takes left, top, right, bottom, so the 47 here is the top inset that the
        // placement check expects the bar to sit under. It is set before the screen is shown.
        scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        scope.show(screen);
    }
};

// Only the title and the image size are set; the remaining fields keep their defaults.
MessageBarViewController::Configuration downloadCompleted()
{
    MessageBarViewController::Configuration c;
    c.title = QStringLiteral("Download completed.");
    c.imageSize = QSizeF(18, 18);
    return c;
}

} // namespace

// Follows one bar from show() to its removal. The 1.6 counts from the call, fade-in included, and
// the bar leaves the screen only when the fade-out after it has ended.
TEST(MessageBar, FadesInAsItAppearsAndIsGoneAFadeAfterItsDuration)
{
    BarScreen f;
    int completions = 0;
    auto bar = MessageBarViewController::show(*f.screen, downloadCompleted(), 1.6, [&] { ++completions; });
    // A QPointer turns null when its widget is deleted, which lets the end of the test see that
    // the container is really gone and not merely detached.
    QPointer<QWidget> container = bar->selfContainingView;
    ASSERT_TRUE(container);
    EXPECT_EQ(bar->parentViewController(), f.screen.get());
    EXPECT_EQ(container->parentWidget(), f.screen->view());
    EXPECT_EQ(container->geometry().top(), 47) << "under the safe-area top";
    EXPECT_EQ(container->width(), f.screen->view()->width());
    EXPECT_GT(container->height(), 0);
    EXPECT_EQ(bar->headingLabel()->text(), "Download completed.");

    // Times are seconds since show(). An alpha of -1 stands for "somewhere between": 1.7 lies 0.1
    // into the fade that runs from 1.6 to 1.76, so no exact value is expected there.
    const struct {
        double at;
        double alpha;
    } timeline[] = {{0.0, 0.0}, {0.24, 1.0}, {1.6, 1.0}, {1.7, -1}, {1.76, 0.0}};
    double now = 0;
    for (const auto& step : timeline) {
        // The clock moves by steps while the table holds absolute times, so each step is the
        // difference: from 1.6 to 1.7 it advances 0.1, and the first step advances nothing.
        f.scope.advance(step.at - now);
        now = step.at;
        // At 1.76 the bar has already left the screen, so the last row only moves the clock and
        // the checks after the loop take over.
        if (step.at < 1.76) {
            ASSERT_EQ(bar->parentViewController(), f.screen.get()) << "at " << step.at;
            const double alpha = ViewAlpha::alpha(bar->contentView());
            if (step.alpha < 0)
                EXPECT_TRUE(alpha > 0.02 && alpha < 0.98) << "fading out at " << step.at << ": " << alpha;
            else
                EXPECT_NEAR(alpha, step.alpha, 0.02) << "at " << step.at;
        }
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar->parentViewController(), nullptr);
    EXPECT_EQ(bar->selfContainingView, nullptr);
    // The container is deleted through a posted event. Nothing here runs an event loop, so that
    // event is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(container);
    EXPECT_TRUE(f.screen->children().empty());
}

// A configuration without a title leaves the heading at the bar's own "title", and one without an
// image keeps the scene's icon. The icon view is resized only if the configured size differs from
// the image's size.
TEST(MessageBar, AConfigurationKeepsWhatItLeavesOutAndSizesTheIconOnlyWhenItDiffers)
{
    BarScreen f;
    const Image sceneIcon = ImageAssets::named(QStringLiteral("downloadWhite"));
    ASSERT_FALSE(sceneIcon.isNull());

    MessageBarViewController::Configuration bare;
    // Equal to the image's own size, so no resize is due and the view stays at kSceneIconSize. The
    // 30 by 30 case below takes the other branch.
    bare.imageSize = sceneIcon.size();
    auto kept = MessageBarViewController::make(*f.screen, bare);
    EXPECT_EQ(kept->headingLabel()->text(), "title");
    EXPECT_EQ(kept->iconImageView()->image(), sceneIcon);
    EXPECT_EQ(kept->iconImageView()->size(), MessageBarViewController::kSceneIconSize)
        << "the image already has the configured size";
    kept->remove();

    MessageBarViewController::Configuration sized;
    sized.imageSize = QSizeF(30, 30);
    auto resized = MessageBarViewController::make(*f.screen, sized);
    EXPECT_EQ(resized->iconImageView()->size(), QSize(30, 30));
    resized->remove();
}

TEST(MessageBar, ItsTextReadsOnItsGreyInEitherAppearance)
{
    BarScreen f;
    auto bar = MessageBarViewController::make(*f.screen, downloadCompleted());
    // The colour is read from the layer, which needs a LayerView. The cast gives null for another
    // kind of view, and the assertion stops the test before it is used.
    auto* content = qobject_cast<LayerView*>(bar->contentView());
    ASSERT_TRUE(content);
    for (const UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        // Resolving a colour for a given style gives its value in that appearance without
        // switching the window. The background must come out the same in both, so the text has to
        // be readable on one grey twice.
        const QColor text = bar->headingLabel()->textColor().resolved(style);
        const QColor background = content->layer().backgroundColor().resolved(style);
        EXPECT_EQ(background, QColor(0xB7, 0xB4, 0xBA));
        EXPECT_GE(ColorContrast::ratio(text, background), 4.5)
            << (style == UserInterfaceStyle::Dark ? "dark: " : "light: ") << text.name().toStdString();
    }
    bar->remove();
}

// A completion belongs to the call, not to the bar: a second remove() finds nothing to detach and
// still reports back. Both run without moving the clock, so remove() does not fade.
TEST(MessageBar, RemovingTwiceOrWithoutAScreenStillCompletesEachTime)
{
    BarScreen f;
    int completions = 0;
    auto bar = MessageBarViewController::make(*f.screen, downloadCompleted());
    bar->remove([&] { ++completions; });
    bar->remove([&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(f.screen->children().empty());

    // A screen that is not held anywhere gives no parent: nothing shows, the dismissal still runs.
    ViewController loose;
    auto unshown = MessageBarViewController::show(loose, downloadCompleted(), 1.0, [&] { ++completions; });
    EXPECT_EQ(unshown->parentViewController(), nullptr);
    // The duration alone is enough here. An attached bar would still be on screen at this moment,
    // with its fade-out ahead.
    f.scope.advance(1.0);
    EXPECT_EQ(completions, 3);
}

namespace {

// A screen that counts its view loads.
class LoadCountingScreen : public ViewController {
public:
    // view() loads the view on demand and each load ends in viewDidLoad(), so a count above 1
    // means that a view was built again.
    int loads = 0;

protected:
    void viewDidLoad() override { ++loads; }
};

} // namespace

TEST(MessageBar, ABarInFlightNeitherKeepsAClosedScreenAliveNorLoadsItsLostViewAgain)
{
    KitScope scope{/*animations=*/true};
    QStringList lines;
    // The sink writes into the local list by reference, so the previous sink is put back at the
    // end of the test.
    const auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });

    // The screen holds its bar; the bar, waiting for its dismissal, must not hold the screen.
    auto closed = std::make_shared<LoadCountingScreen>();
    closed->view();
    MessageBarViewController::show(*closed, downloadCompleted(), 3.0);
    // A weak pointer does not keep the screen alive. Once the test drops its own reference, an
    // unexpired pointer could only mean that the waiting bar holds one.
    std::weak_ptr<ViewController> closedHold = closed;
    closed.reset();
    EXPECT_TRUE(closedHold.expired()) << "a closed screen lives on through the bar it shows";

    // A screen whose view was torn down with its window: a second bar, shown while the first is
    // still up, does not load the view again.
    auto torn = std::make_shared<LoadCountingScreen>();
    auto* hostWindow = new QWidget;
    // Qt deletes children with their parent, so deleting this widget destroys the view while the
    // controller lives on in torn.
    torn->view()->setParent(hostWindow);
    auto first = MessageBarViewController::show(*torn, downloadCompleted(), 1.0);
    ASSERT_EQ(first->parentViewController(), torn.get());
    delete hostWindow;
    auto second = MessageBarViewController::show(*torn, downloadCompleted(), 3.0);
    EXPECT_EQ(torn->loads, 1);
    EXPECT_EQ(torn->viewIfLoaded(), nullptr);
    EXPECT_EQ(second->parentViewController(), nullptr);
    EXPECT_EQ(second->selfContainingView, nullptr);
    // Asking for the view directly gives null too, and the load count stays at 1.
    EXPECT_EQ(torn->view(), nullptr);
    EXPECT_EQ(torn->loads, 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("was destroyed; it is not loaded again")).size() == 1) << lines.join('\n').toStdString();

    // Both dismissals still run on the lost view.
    scope.advance(3.5);
    EXPECT_EQ(first->parentViewController(), nullptr);
    EXPECT_TRUE(torn->children().empty());
    Diagnostics::setSink(previous);
}

namespace {

// Puts the snack bar at the bottom of a 300 high host. The stretch above it takes the spare
// height, so the bar's height follows its own rule. addWidget() makes the host the bar's parent,
// and the window owns the host.
struct SnackScreen {
    KitScope scope{/*animations=*/true};
    QWidget* host = new QWidget(&scope.window());
    SnackBarView* bar = new SnackBarView;
    SnackScreen()
    {
        host->setGeometry(0, 0, 390, 300);
        auto* layout = new QVBoxLayout(host);
        layout->addStretch(1);
        layout->addWidget(bar);
        scope.window().show();
    }
    double height() const { return bar->height(); }
    double alpha() const { return ViewAlpha::alpha(bar); }
};

} // namespace

// The whole course takes 2.4 seconds: open by 0.3, shown until about 2.3, then collapsed at 2.4.
// The completion waits for the end of the collapse.
TEST(SnackBar, OpensToItsHeightShowsTwoSecondsAndCollapses)
{
    SnackScreen f;
    int completions = 0;
    EXPECT_EQ(f.height(), 0);
    EXPECT_EQ(f.alpha(), 0);
    f.bar->show(QStringLiteral("Use brush to draw mask"), [&] { ++completions; });
    EXPECT_EQ(f.bar->messageLabel()->text(), "Use brush to draw mask");

    f.scope.advance(0.15);
    EXPECT_GT(f.height(), 0);
    EXPECT_LT(f.height(), 47);
    f.scope.advance(0.15);
    EXPECT_EQ(f.height(), 47);
    EXPECT_NEAR(f.alpha(), 1.0, 0.01);
    f.scope.advance(1.99);
    EXPECT_NEAR(f.alpha(), 1.0, 0.01) << "still shown at 2.29 s";
    // Now at 0.15 + 0.15 + 1.99 + 0.06 = 2.35, midway through the fade-out; the next step of 0.05
    // ends it.
    f.scope.advance(0.06);
    EXPECT_GT(f.alpha(), 0.0);
    EXPECT_LT(f.alpha(), 1.0);
    EXPECT_EQ(completions, 0);
    f.scope.advance(0.05);
    EXPECT_NEAR(f.alpha(), 0.0, 0.01);
    EXPECT_EQ(f.height(), 0);
    EXPECT_EQ(completions, 1);
}

// A second show() does not cancel the timeline of the first. The first call ends at 2.4 and hides
// the bar with the second text in it; the second, made at 1.0, ends at 3.4 and still completes.
TEST(SnackBar, ASecondMessageReplacesTheTextAndTheFirstFadeOutHidesIt)
{
    SnackScreen f;
    QStringList done;
    f.bar->show(QStringLiteral("Use brush to draw mask"), [&] { done << "first"; });
    f.scope.advance(1.0);
    f.bar->show(QStringLiteral("Please expand the bounding box to generate"), [&] { done << "second"; });
    EXPECT_EQ(f.bar->messageLabel()->text(), "Please expand the bounding box to generate");
    f.scope.advance(1.4);
    EXPECT_EQ(done, QStringList{"first"});
    EXPECT_NEAR(f.alpha(), 0.0, 0.01) << "hidden by the first call's fade-out";
    EXPECT_EQ(f.height(), 0);
    f.scope.advance(1.0);
    EXPECT_EQ(done, (QStringList{"first", "second"}));
}

TEST(SnackBar, WithoutAHeightRuleOnlyTheAlphaChanges)
{
    SnackScreen f;
    // Without the constraint the layout alone decides the height, and the minimum of 30 gives it
    // something to keep. Pending layout work is run before the height is read, so that it cannot
    // pass for a change made by show().
    f.bar->setHeightConstraint(std::nullopt);
    f.bar->setMinimumHeight(30);
    QCoreApplication::processEvents();
    const int before = f.bar->height();
    bool completed = false;
    f.bar->show(QStringLiteral("Use brush to draw mask"), [&] { completed = true; });
    f.scope.advance(0.3);
    EXPECT_NEAR(f.alpha(), 1.0, 0.01);
    EXPECT_EQ(f.bar->height(), before);
    f.scope.advance(2.1);
    EXPECT_NEAR(f.alpha(), 0.0, 0.01);
    EXPECT_EQ(f.bar->height(), before);
    EXPECT_TRUE(completed);
}

namespace {

MessageBarViewController::Configuration titled(const QString& title)
{
    MessageBarViewController::Configuration c = downloadCompleted();
    c.title = title;
    return c;
}

// The headings of the bars attached to the screen, and whether each is fully faded out.
QStringList barsOn(ViewController& screen)
{
    QStringList out;
    // Children that are not bars are skipped. The suffix makes an invisible bar differ from a
    // visible one, so comparing with a plain title also proves that the bar can be seen.
    for (const auto& child : screen.children())
        if (auto* bar = qobject_cast<MessageBarViewController*>(child.get()))
            out << bar->configuration.title.value_or(QString()) +
                       (ViewAlpha::alpha(bar->contentView()) < 0.02 ? QStringLiteral(" (faded)") : QString());
    return out;
}

} // namespace

// ActiveMessageBar keeps one bar on screen and at most one message waiting. A message that arrives
// during a fade-out replaces the waiting one, so "done" never appears.
TEST(MessageBar, OneBarAtATimeANewMessageTakesThePlaceOfTheOneShowing)
{
    BarScreen f;
    ActiveMessageBar messages;
    messages.show(*f.screen, titled("started"), 3.0);
    f.scope.advance(0.5);
    EXPECT_EQ(barsOn(*f.screen), QStringList{"started"});

    // The end of a quick save: the start message fades out first, then the end comes in alone.
    messages.show(*f.screen, titled("done"), 3.0);
    EXPECT_EQ(barsOn(*f.screen), QStringList{"started"});
    f.scope.advance(0.08);
    // During the fade current() is still the leaving bar, not the message that waits for its
    // place.
    const double fading = ViewAlpha::alpha(messages.current()->contentView());
    EXPECT_TRUE(fading > 0.02 && fading < 0.98) << fading;
    messages.show(*f.screen, titled("latest"), 3.0); // asked for during the fade: it replaces "done"
    // The fade began at 0.5 and was 0.08 in. A full fade length therefore finishes it and leaves
    // time for "latest" to become partly visible.
    f.scope.advance(MessageBarViewController::kFadeOutDuration);
    EXPECT_EQ(barsOn(*f.screen), QStringList{"latest"});

    // The first bar's own time runs out meanwhile; it does not take its successor with it.
    f.scope.advance(3.0 - 0.5 - MessageBarViewController::kFadeOutDuration);
    EXPECT_EQ(barsOn(*f.screen), QStringList{"latest"});
    ASSERT_TRUE(messages.current());
    EXPECT_EQ(messages.current()->configuration.title, "latest");
    f.scope.advance(3.0);
    EXPECT_TRUE(barsOn(*f.screen).isEmpty());
    EXPECT_EQ(messages.current(), nullptr);

    // With nothing on show, a message comes in at once.
    messages.show(*f.screen, titled("again"), 1.0);
    // No fade-out comes first, so one fade-in is all the time the bar needs.
    f.scope.advance(MessageBarViewController::kFadeInDuration);
    EXPECT_EQ(barsOn(*f.screen), QStringList{"again"});
}
