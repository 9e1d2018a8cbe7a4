// What a screen reader is told to say on a first start, screens animating as they do for a
// person, caught as the accessibility bridge would be given it: only what is on top. The walkthrough's bubble under the prompt-history introduction is
// not said, and is said once as it comes on top; the introduction says each page once, the first
// as it opens and each as it is turned to.
#include "features/blocks/prompt/history/PromptHistoryPagingViewController.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/app/screen_reader/SpeechLog.h"
#include "tests/support/KitDriver.h"
#include "ui/style/ViewAlpha.h"
#include "ui/tips/HighlightInteractualOverlay.h"

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class FirstStartSpeech : public RoadFixture {
protected:
    FirstStartSpeech() { animated = true; }

    // The top-most screen's class, and the consent form when it is up over it.
    QString topName()
    {
        ViewController* top = topMost();
        QString name = top ? QString::fromLatin1(top->metaObject()->className()).section(QStringLiteral("::"), -1) : QStringLiteral("(none)");
        for (const ConsentFormView* form : window().findChildren<ConsentFormView*>())
            if (form->isVisible()) name += QStringLiteral(" under the consent form");
        return name;
    }

    // A second of the clock, the event loop turning: what was on its way has come.
    void settle()
    {
        int turns = 0;
        waitFor([&] { return ++turns > 10; });
    }

    // Into the home up to the consent form, the window active.
    void reachConsent()
    {
        ASSERT_NO_FATAL_FAILURE(startApp());
        window().activateWindow();
        QApplication::setActiveWindow(&window());
        OnboardingViewController* onboarding = readyOnboarding();
        ASSERT_TRUE(onboarding) << screens().toStdString();
        consent = getStarted(*onboarding);
        ASSERT_TRUE(consent) << KitDriver::failureReason().toStdString() << " (" << screens().toStdString() << ")";
    }

    QWidget* bubble()
    {
        auto* overlay = qobject_cast<HighlightInteractualOverlay*>(KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay")));
        return overlay ? overlay->infoContainer() : nullptr;
    }
    // The walkthrough's bubble, under the overlay's own name and the one its screen gives it.
    static inline const QString kBubble = QStringLiteral("HighlightInteractualOverlay/infoContainer");

    // A page's heading and its text.
    static QStringList pageTexts(ViewController* page)
    {
        QStringList texts;
        for (const char* name : {"headingLabel", "bodyLabel"})
            if (auto* label = page->view()->findChild<Label*>(QLatin1String(name))) texts << label->text();
        return texts;
    }

    ConsentFormView* consent = nullptr;
};

TEST_F(FirstStartSpeech, TheBubbleIsSaidOnceOnTopAndEveryPageTurnOfTheIntroductionIsSaid)
{
    ASSERT_NO_FATAL_FAILURE(reachConsent());
    // On this desktop the bridge is on, so the app tells assistive technology what changes.
    ASSERT_TRUE(QAccessible::isActive());
    SpeechLog speech([this] { return topName(); });
    // A person reads the form first: the home under it is ready to start its walkthrough.
    settle();
    ASSERT_TRUE(KitDriver::tap(consent, QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();
    auto* intro = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(intro && waitFor([&] { return !intro->isBeingPresented(); })) << screens().toStdString();
    settle();
    EXPECT_TRUE(speech.by(kBubble).isEmpty()) << "the bubble is said under the consent form or the introduction:\n"
                                              << speech.transcript().toStdString();

    // Page by page, quick presses included: each page turned to is said once, with its text, and
    // a press past either end says nothing; the first as the introduction opens.
    auto* pager = childOf<PromptHistoryPagingViewController>(*intro);
    ASSERT_TRUE(pager) << screens().toStdString();
    for (const QString& text : pageTexts(pager->pagingViewControllers.at(0).get()))
        EXPECT_EQ(speech.countOf(text), 1) << "\"" << text.toStdString() << "\" is not said once as the introduction opens; said:\n"
                                           << speech.transcript().toStdString();
    struct Turn {
        Qt::Key key;
        int times;
        QList<int> saidPages; // in order
    };
    const Turn turns[] = {
        {Qt::Key_Right, 1, {1}},
        {Qt::Key_Right, 3, {2}},
        {Qt::Key_Left, 1, {1}},
        {Qt::Key_Left, 2, {0}},
    };
    int n = 0;
    for (const Turn& turn : turns) {
        SCOPED_TRACE(::testing::Message() << "turn " << ++n);
        const qsizetype before = speech.said.size();
        for (int i = 0; i < turn.times; ++i) ASSERT_TRUE(KitDriver::pressKey(&window(), turn.key));
        settle();
        EXPECT_EQ(pager->presentationIndex(), turn.saidPages.last());
        QStringList heard;
        for (qsizetype i = before; i < speech.said.size(); ++i) heard << speech.said.at(i).text;
        const QString all = heard.join(QLatin1Char('\n'));
        for (int page : turn.saidPages)
            for (const QString& text : pageTexts(pager->pagingViewControllers.at(page).get()))
                EXPECT_EQ(speech.countOf(text, before), 1) << "page " << page + 1 << ": \"" << text.toStdString()
                                                           << "\" is not said once; said:\n" << all.toStdString();
        for (const Utterance& u : speech.said.mid(before))
            EXPECT_EQ(u.onTop, QStringLiteral("PromptHistoryOnboardingViewController")) << u.text.toStdString();
    }
    EXPECT_TRUE(speech.by(kBubble).isEmpty()) << speech.transcript().toStdString();

    // Closed: the walkthrough comes on top and its bubble is said once.
    const qsizetype beforeClose = speech.said.size();
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<TextToImageBaseViewController*>(topMost()); })) << screens().toStdString();
    settle();
    QWidget* shown = bubble();
    ASSERT_TRUE(shown && shown->isVisible()) << screens().toStdString();
    const QList<Utterance> saidOfBubble = speech.by(kBubble, beforeClose);
    ASSERT_EQ(saidOfBubble.size(), 1) << speech.transcript().toStdString();
    EXPECT_EQ(saidOfBubble.first().onTop, QStringLiteral("TextToImageBaseViewController"));
    EXPECT_EQ(saidOfBubble.first().text.toStdString(), TextToImageBaseViewController::kPromptStepText.toStdString());

    // A prompt typed: the bubble moves on to Generate and says its new step, once.
    const qsizetype beforeTyping = speech.said.size();
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(KitDriver::typeText(home->ttiSingleViewController()->view(), QStringLiteral("promptTextView"), QStringLiteral("a lighthouse")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] {
        auto* overlay = qobject_cast<HighlightInteractualOverlay*>(KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay")));
        return overlay && overlay->infoLabel()->text() == TextToImageBaseViewController::kGenerateStepText;
    }));
    settle();
    const QList<Utterance> nextStep = speech.by(kBubble, beforeTyping);
    ASSERT_EQ(nextStep.size(), 1) << speech.transcript().toStdString();
    EXPECT_EQ(nextStep.first().text.toStdString(), TextToImageBaseViewController::kGenerateStepText.toStdString());
}

} // namespace
