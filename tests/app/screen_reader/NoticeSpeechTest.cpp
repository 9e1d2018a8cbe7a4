// What changes while the focus stays where it is, as a screen reader says it: each change read once
// as a notice (a refusal, a bar, a toast, pictures that came), and what opens read once (an
// alert's message as its description, not again as a text of its own).
#include "data/storage/LocalStorageFactory.h"
#include "data/storage/NegativePromptData.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/Button.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/app/screen_reader/SpeechLog.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/controls/Toast.h"
#include "ui/dialogs/DatabaseWriteNotice.h"
#include "ui/dialogs/SnackBarView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/tips/HighlightTextualOverlay.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QUuid>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Uses the app while a SpeechLog records what a screen reader would say, then counts the notices.
// The position in speech.said is kept before an action, settle() follows it, and the count starts
// from that position, so the words of earlier steps don't mix in. The badge test and the last part
// of the picture test read the accessibility tree instead, to see which objects hold a text and in
// what role.
class NoticeSpeech : public ScreenReaderRoad {
protected:
    void SetUp() override
    {
        ScreenReaderRoad::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
        window().activateWindow();
        // activateWindow() only asks the window system, which may answer late or not at all; this
        // tells Qt directly which window is active.
        QApplication::setActiveWindow(&window());
        home = dynamic_cast<TextToImageBaseViewController*>(topMost());
        ASSERT_TRUE(home) << screens().toStdString();
    }

    // Some seconds of the app's clock: what was on its way has been said.
    void settle(int turns = 30)
    {
        // turned is counted up before the compare, so the default of 30 ends on the 31st poll.
        int turned = 0;
        waitFor([&] { return ++turned > turns; });
    }

    // How many notices since from hold the text.
    static int noticesHolding(const SpeechLog& speech, const QString& text, qsizetype from)
    {
        int count = 0;
        // Counts notices, not occurrences: a notice that holds the text twice adds 1. The text may
        // be a part of the notice, so a test can give the words that matter and leave out the
        // rest.
        for (const QString& notice : speech.notices(from)) count += notice.contains(text) ? 1 : 0;
        return count;
    }

    TextToImageBaseViewController* home = nullptr;
};

TEST_F(NoticeSpeech, WhatComesWhileTheFocusStaysIsReadOnceAsANotice)
{
    ASSERT_TRUE(QAccessible::isActive());
    // make brings the change about and returns whether it could; false ends the test before a
    // notice is counted. Each text in said is looked for by itself, so two of them may be found in
    // the same notice.
    struct Case {
        const char* what;
        std::function<bool(TextToImageBaseViewController&)> make;
        QStringList said; // each read once, in one notice
    };
    // The order matters: the second refusal types nothing and relies on the prompt that the case
    // before it left in the field.
    const Case cases[] = {
        {"a change the database refuses",
         [](TextToImageBaseViewController&) {
             LocalStorageFactory& storage = LocalStorageFactory::shared();
             // A new id for each run, so the first save can't clash with an entry already stored
             // and only the second is refused.
             const QUuid id = QUuid::createUuid();
             const QDateTime now = QDateTime::currentDateTimeUtc();
             // Another text under the same id: the database refuses the second entry.
             return storage.saveNegativePrompt(NegativePromptData{id, now, {}, QStringLiteral("blurry")}) &&
                    !storage.saveNegativePrompt(NegativePromptData{id, now, {}, QStringLiteral("grainy")});
         },
         {DatabaseWriteNotice::text()}},
        {"a prompt refused for a banned word",
         [](TextToImageBaseViewController& home) {
             TTISingleViewController* input = home.ttiSingleViewController();
             return KitDriver::typeText(input->promptView(), QStringLiteral("promptTextView"), QStringLiteral("a gore lantern on the table")) &&
                    KitDriver::tap(input->generateButtonView());
         },
         {QStringLiteral("community guidelines"), QStringLiteral("gore")}},
        {"the same prompt refused again",
         [](TextToImageBaseViewController& home) { return KitDriver::tap(home.ttiSingleViewController()->generateButtonView()); },
         {QStringLiteral("community guidelines")}},
        {"a capsule toast",
         [](TextToImageBaseViewController& home) { return showFeedbackSubmittedToast(home) != nullptr; },
         {QStringLiteral("Feedback Submitted!")}},
        {"a toast",
         [](TextToImageBaseViewController& home) {
             return Toast::showToast(home.view(), QStringLiteral("Copied"), Color(Qt::white), QFont(), Color(Qt::black), 1) != nullptr;
         },
         {QStringLiteral("Copied")}},
        {"a snack bar",
         [](TextToImageBaseViewController& home) {
             // Two different calls named show follow: QWidget's puts the widget on show, and the
             // bar's own takes the message.
             auto* bar = new SnackBarView(home.view());
             bar->QWidget::show(); // laid out on its screen, at no height until a message comes
             bar->show(QStringLiteral("Drag the frame to outpaint"));
             return true;
         },
         {QStringLiteral("Drag the frame to outpaint")}},
        {"a snack bar's second message while the first holds",
         [this](TextToImageBaseViewController& home) {
             auto* bar = new SnackBarView(home.view());
             bar->QWidget::show();
             bar->show(QStringLiteral("Use brush to draw mask"));
             // Ends on the 21st poll, earlier than the default. A longer wait could let the first
             // message go, and the second would no longer come while it holds.
             settle(20); // read, and still held
             bar->show(QStringLiteral("Please expand the bounding box to generate"));
             return true;
         },
         {QStringLiteral("Use brush to draw mask"), QStringLiteral("Please expand the bounding box to generate")}},
    };
    // One log serves the whole table; before marks where each case begins in it.
    SpeechLog speech;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = speech.said.size();
        ASSERT_TRUE(c.make(*home)) << KitDriver::failureReason().toStdString();
        // Also gives a repeated notice time to come, since the count below has to be exactly 1 and
        // not merely at least 1.
        settle();
        for (const QString& text : c.said)
            EXPECT_EQ(noticesHolding(speech, text, before), 1) << "\"" << text.toStdString() << "\" in the notices:\n"
                                                              << speech.transcript(before).toStdString();
    }
}

// A refused prompt's badge is one notice: its sign is no control, named or not.
TEST_F(NoticeSpeech, ARefusedPromptsBadgeHoldsNoControl)
{
    TTISingleViewController* input = home->ttiSingleViewController();
    ASSERT_TRUE(KitDriver::typeText(input->promptView(), QStringLiteral("promptTextView"), QStringLiteral("a gore lantern on the table")));
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();
    QWidget* badge = input->promptView()->nsfwView();
    ASSERT_TRUE(waitFor([&] { return badge->isVisible(); })) << "no badge came";
    const ScreenReaderTree tree = ScreenReaderTree::read(&window());
    ASSERT_TRUE(tree.isValid()) << tree.error().toStdString();
    const int read = tree.indexOf(badge);
    ASSERT_GE(read, 0) << tree.dump().toStdString();
    QStringList controls;
    // The objects inside the badge follow it directly in the list, so the loop ends at the first
    // one outside. With the badge at 40 and two parts in it, 41 and 42 are looked at and 43 ends
    // it.
    for (int i = read + 1; i < tree.objects().size() && tree.isInside(i, read); ++i)
        if (ScreenReaderChecks::isControl(tree.objects()[i])) controls << tree.objects()[i].describe();
    EXPECT_TRUE(controls.isEmpty()) << controls.join(u'\n').toStdString() << "\n\nas read:\n" << tree.dump(read).toStdString();
}

TEST_F(NoticeSpeech, PicturesThatComeAreReadOnceAndAnAlertsMessageOnceAsItsDescription)
{
    ASSERT_TRUE(QAccessible::isActive());
    // Made before the pictures are asked for, so that the notice of their coming is in it.
    SpeechLog speech;
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    settle();
    const QString first = result->collectionsComponent().shownPictureName();
    ASSERT_TRUE(first.startsWith(QStringLiteral("Result 1 of"))) << first.toStdString();
    // count() compares whole notices, unlike noticesHolding(): the notice has to be the picture's
    // name and nothing more.
    EXPECT_EQ(speech.notices().count(first), 1) << speech.transcript().toStdString();

    // Generate More, once its one-time tip has been read and closed: the new pictures are read
    // once, as they come.
    ASSERT_TRUE(KitDriver::tap(result->generateMoreButton())) << KitDriver::failureReason().toStdString();
    // Passes over overlays that exist but are hidden, so a tip counts as closed whether it has
    // been deleted or only hidden.
    const auto tip = [&]() -> HighlightTextualOverlay* {
        for (auto* overlay : window().findChildren<HighlightTextualOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return tip() != nullptr; })) << screens().toStdString();
    settle();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape) && waitFor([&] { return !tip(); }));
    // Taken after the tip has closed, so that what was said about the tip stays out of the
    // comparison below. The first tap only brought the tip; the next one generates.
    const qsizetype beforeMore = speech.said.size();
    ASSERT_TRUE(KitDriver::tap(result->generateMoreButton())) << KitDriver::failureReason().toStdString();
    // A second collection alone isn't enough: the result screen must be back on top too, so that
    // the name read below is that of the picture on show there.
    ASSERT_TRUE(waitFor([&] { return result->collectionsComponent().allCollectionImages().size() > 1 && topMost() == result; }))
        << screens().toStdString();
    settle();
    const QString second = result->collectionsComponent().shownPictureName();
    EXPECT_NE(second, first);
    // The whole list is compared, so a repeat fails and so does a notice of something else since
    // the second tap.
    EXPECT_EQ(speech.notices(beforeMore), QStringList{second}) << speech.transcript(beforeMore).toStdString();

    // Back asks whether to discard: the alert is named by its title and described by its message,
    // which is read nowhere else.
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("backButton"))) << KitDriver::failureReason().toStdString();
    QWidget* discard = nullptr;
    // Waits until the button can be tapped, not just until it is found, so the alert is read once
    // it can be used.
    ASSERT_TRUE(waitFor([&] { return KitDriver::isTappable(discard = KitDriver::findWidget(&window(), "secondaryBtn")); }))
        << screens().toStdString();
    const ScreenReaderTree tree = readScreen(QStringLiteral("discard results"));
    // The last overlay is taken as the alert; last() needs a list that isn't empty, hence the
    // check.
    const QList<QWidget*> overlays = overlaysOnShow();
    ASSERT_FALSE(overlays.isEmpty());
    const AccessibleObject* dialog = tree.find(overlays.last());
    ASSERT_TRUE(dialog) << tree.dump().toStdString();
    auto* body = qobject_cast<QLabel*>(KitDriver::findWidget(overlays.last(), "bodyLabel"));
    ASSERT_TRUE(body && !body->text().isEmpty());
    // simplified() turns line breaks and runs of spaces into single spaces. Only the label's text
    // goes through it, so the description has to be in that form already.
    EXPECT_EQ(dialog->description.toStdString(), body->text().simplified().toStdString()) << dialog->describe().toStdString();
    EXPECT_NE(dialog->name, body->text().simplified()) << dialog->describe().toStdString();
    // The alert's own object is left out of the search. Elsewhere an object named by the full
    // message would make a reader say it a second time.
    const int at = tree.indexOf(overlays.last());
    for (int i = 0; i < tree.objects().size(); ++i)
        if (i != at && tree.objects().at(i).name == body->text().simplified())
            ADD_FAILURE() << "the message read again: " << tree.objects().at(i).describe().toStdString();
}

} // namespace
