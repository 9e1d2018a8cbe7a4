// What a screen reader hears over AT-SPI as a pager turns a page while the focus stays (the
// prompt-history introduction, the full-screen preview): the page once, as the first is said once
// as the pager opens.
#include "features/blocks/prompt/history/PromptHistoryPagingViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/app/screen_reader/HeardMark.h"
#include "tests/support/AtSpiEventLog.h"
#include "tests/support/KitDriver.h"
#include "tests/support/ScreenReaderTree.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// An event a reader says aloud with the object's name: a focus that lands, a notice that shows or
// is announced, a window activated, or a name or description that changes (a text's is read as
// part of what it belongs to, a notice's as it shows).
bool isReading(const HeardEvent& e)
{
    if (e.type == QLatin1String("object:state-changed:focused")) return e.detail == 1;
    if (e.type == QLatin1String("object:state-changed:showing")) return e.detail == 1 && e.role == QLatin1String("notification");
    if (e.type.startsWith(QLatin1String("object:property-change:accessible-")))
        return e.role != QLatin1String("label") && e.role != QLatin1String("notification");
    return e.type == QLatin1String("object:announcement") || e.type == QLatin1String("window:activate");
}

class PageTurnHearing : public RoadFixture {
protected:
    PageTurnHearing() { animated = true; }

    void settle()
    {
        int turns = 0;
        waitFor([&] { return ++turns > 10; });
    }

    void heardSoFar() { mark.waitInside(&window()); }

    // The readings heard since from, the marks left out.
    QStringList readingsSince(qsizetype from)
    {
        QStringList readings;
        for (const HeardEvent& e : events.heard().mid(from))
            if (isReading(e) && !e.name.startsWith(QLatin1String("mark ")) && !e.data.startsWith(QLatin1String("mark ")))
                readings << e.describe();
        return readings;
    }

    AtSpiEventLog events;
    HeardMark mark{events};
};

// With the focus on the introduction's close button, or on the pages themselves.
TEST_F(PageTurnHearing, APromptHistoryIntroductionPageTurnedToIsReadOnce)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    OnboardingViewController* onboarding = readyOnboarding();
    ASSERT_TRUE(onboarding) << screens().toStdString();
    ConsentFormView* consent = getStarted(*onboarding);
    ASSERT_TRUE(consent) << KitDriver::failureReason().toStdString();
    settle();
    ASSERT_TRUE(KitDriver::tap(consent, QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();
    auto* intro = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(intro && waitFor([&] { return !intro->isBeingPresented(); })) << screens().toStdString();
    settle();
    auto* pager = childOf<PromptHistoryPagingViewController>(*intro);
    ASSERT_TRUE(pager) << screens().toStdString();
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(ScreenReaderTree::read(&window()).isValid());
    ASSERT_TRUE(events.start()) << events.error().toStdString();

    struct Turn {
        const char* focus;
        QWidget* focused;
        Qt::Key key;
        int page;
    };
    const Turn turns[] = {
        {"the close button", KitDriver::findWidget(intro->view(), "crossButton"), Qt::Key_Right, 1},
        {"the close button", KitDriver::findWidget(intro->view(), "crossButton"), Qt::Key_Right, 2},
        {"the pages", pager->view(), Qt::Key_Left, 1},
        {"the pages", pager->view(), Qt::Key_Left, 0},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(::testing::Message() << "to page " << turn.page + 1 << ", the focus on " << turn.focus);
        ASSERT_TRUE(turn.focused);
        turn.focused->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(turn.focused->hasFocus());
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const qsizetype from = events.heard().size();
        ASSERT_TRUE(KitDriver::pressKey(&window(), turn.key));
        ASSERT_TRUE(waitFor([&] { return pager->presentationIndex() == turn.page; })) << pager->presentationIndex();
        auto* heading = pager->pagingViewControllers.at(turn.page)->view()->findChild<Label*>(QStringLiteral("headingLabel"));
        ASSERT_TRUE(heading);
        const auto says = [&](const HeardEvent& e) { return isReading(e) && e.name.contains(heading->text()); };
        ASSERT_TRUE(events.waitFor(says, from)) << "the page is not said; heard:\n" << events.transcript(from).toStdString();
        settle();
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        QStringList readings;
        for (const HeardEvent& e : events.heard().mid(from))
            if (says(e)) readings << e.describe();
        EXPECT_EQ(readings.size(), 1) << "the page is read " << readings.size() << " times:\n"
                                      << readings.join(u'\n').toStdString() << "\nheard:\n" << events.transcript(from).toStdString();
    }
}

// The focus on the preview's Close button: a turn is the notice alone, neither the page that comes
// nor the strip's pictures, redrawn with their tick moved, renamed to what they were.
TEST_F(PageTurnHearing, AFullScreenPreviewPageTurnedToIsReadOnce)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    SingleResultCollectionFullScreenImagePreviewViewController* preview = previewOfPlainPictures(3);
    ASSERT_TRUE(preview) << screens().toStdString();
    settle();
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_TRUE(ScreenReaderTree::read(&window()).isValid());
    ASSERT_TRUE(events.start()) << events.error().toStdString();

    Button* close = preview->closeButton();
    for (const int page : {1, 2, 1}) {
        const Qt::Key key = page > preview->dataProvider.selectedImageIndex ? Qt::Key_Right : Qt::Key_Left;
        SCOPED_TRACE(::testing::Message() << "to page " << page + 1 << " by " << (key == Qt::Key_Right ? "Right" : "Left"));
        close->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(close->hasFocus());
        settle();
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const qsizetype from = events.heard().size();
        ASSERT_TRUE(KitDriver::pressKey(&window(), key));
        ASSERT_TRUE(waitFor([&] { return preview->dataProvider.selectedImageIndex == page; })) << preview->dataProvider.selectedImageIndex;
        const QString name = QStringLiteral("Result %1 of 3").arg(page + 1);
        const auto said = [&](const HeardEvent& e) { return isReading(e) && e.name.contains(name); };
        ASSERT_TRUE(events.waitFor(said, from)) << "the page is not said; heard:\n" << events.transcript(from).toStdString();
        settle();
        ASSERT_NO_FATAL_FAILURE(heardSoFar());
        const QStringList readings = readingsSince(from);
        EXPECT_EQ(readings.size(), 1) << "the turn is read " << readings.size() << " times:\n"
                                      << readings.join(u'\n').toStdString() << "\nheard:\n" << events.transcript(from).toStdString();
    }
}

} // namespace
