// What a screen reader is told to say on a first start, screens animating as they do for a
// person, caught as the accessibility bridge would be given it: only what is on top. The walkthrough's bubble under the prompt-history introduction is
// not said, and is said once as it comes on top; a page turn of the introduction says the new page.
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
#include "tests/support/KitDriver.h"
#include "ui/style/ViewAlpha.h"
#include "ui/tips/HighlightInteractualOverlay.h"

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// One thing a screen reader says, from what the app tells assistive technology, as a reader
// takes it: the control that takes the focus, a notice (notification or alert) that shows, and a
// new name or description of the control with the focus. Other events it does not speak. Like
// the reader's own library, it keeps an object's name and description from the first time it
// reads them until the app says they changed: a notice shown again with new text it was not told
// of is read with the old one.
struct Utterance {
    QString text;
    QString source; // the objects from the window down to what said it, as "Class:name/Class:name"
    QString onTop;  // the class of the top-most screen then
};

class Speech {
public:
    explicit Speech(std::function<QString()> onTop) : m_onTop(std::move(onTop))
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&Speech::handle);
    }
    ~Speech()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }

    QList<Utterance> said;

    // What was said from this point on by an object named so inside one of this class.
    QList<Utterance> by(const QString& classAndName, qsizetype from = 0) const
    {
        const QString inside = classAndName.section(QLatin1Char('/'), 0, 0) + QLatin1Char(':');
        const QString name = QLatin1Char(':') + classAndName.section(QLatin1Char('/'), 1);
        QList<Utterance> found;
        for (const Utterance& u : said.mid(from)) {
            const qsizetype at = u.source.indexOf(inside);
            if (at >= 0 && u.source.endsWith(name)) found << u;
        }
        return found;
    }
    QString transcript() const
    {
        QStringList lines;
        for (const Utterance& u : said) lines << QStringLiteral("[%1] %2 (%3)").arg(u.onTop, u.text, u.source);
        return lines.join(QLatin1Char('\n'));
    }

private:
    static void handle(QAccessibleEvent* event)
    {
        if (s_current) s_current->take(event);
    }
    void take(QAccessibleEvent* event)
    {
        if (event->type() == QAccessible::ObjectDestroyed) {
            m_known.remove(event->object());
            return;
        }
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface || !iface->isValid()) return;
        auto known = m_known.find(event->object());
        if (known == m_known.end())
            known = m_known.insert(event->object(), {iface->text(QAccessible::Name), iface->text(QAccessible::Description)});
        if (event->type() == QAccessible::NameChanged) known->first = iface->text(QAccessible::Name);
        if (event->type() == QAccessible::DescriptionChanged) known->second = iface->text(QAccessible::Description);
        const QString name = known->first;
        const QString description = known->second;
        const bool notice = iface->role() == QAccessible::Notification || iface->role() == QAccessible::AlertMessage;
        const bool focused = iface->state().focused;
        QString text;
        switch (event->type()) {
        case QAccessible::Focus: text = QStringList{name, description}.join(QLatin1Char(' ')).trimmed(); break;
        case QAccessible::ObjectShow: if (notice) text = name; break;
        case QAccessible::Alert: text = name; break;
        case QAccessible::NameChanged: if (focused) text = name; break;
        case QAccessible::DescriptionChanged: if (focused) text = description; break;
        default: break;
        }
        if (text.isEmpty()) return;
        // Each object by its class and name: "HighlightInteractualOverlay:interactiveOnboardingOverlay".
        QStringList names;
        for (const QObject* o = event->object(); o; o = o->parent())
            names.prepend(QString::fromLatin1(o->metaObject()->className()).section(QStringLiteral("::"), -1) + QLatin1Char(':')
                          + o->objectName());
        said << Utterance{text, names.join(QLatin1Char('/')), m_onTop()};
    }

    static inline Speech* s_current = nullptr;
    std::function<QString()> m_onTop;
    QAccessible::UpdateHandler m_previous = nullptr;
    QHash<QObject*, std::pair<QString, QString>> m_known; // name and description as last read
};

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
        auto* onboarding = waitForScreen<OnboardingViewController>();
        ASSERT_TRUE(onboarding) << screens().toStdString();
        ASSERT_TRUE(waitFor([&] {
            return KitDriver::isTappable(onboarding->getStartedButton()) && ViewAlpha::alpha(onboarding->getStartedButton()) > 0.99;
        }));
        ASSERT_TRUE(KitDriver::tap(onboarding->getStartedButton())) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitFor([&] { return (consent = window().findChild<ConsentFormView*>()) && consent->isVisible(); }))
            << screens().toStdString();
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
    Speech speech([this] { return topName(); });
    // A person reads the form first: the home under it is ready to start its walkthrough.
    settle();
    ASSERT_TRUE(KitDriver::tap(consent, QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();
    auto* intro = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(intro && waitFor([&] { return !intro->isBeingPresented(); })) << screens().toStdString();
    settle();
    EXPECT_TRUE(speech.by(kBubble).isEmpty()) << "the bubble is said under the consent form or the introduction:\n"
                                              << speech.transcript().toStdString();

    // Page by page, quick presses included: each page turned to is said, with its text, and a
    // press past either end says nothing.
    auto* pager = childOf<PromptHistoryPagingViewController>(*intro);
    ASSERT_TRUE(pager) << screens().toStdString();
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
                EXPECT_TRUE(all.contains(text)) << "page " << page + 1 << ": \"" << text.toStdString() << "\" is not said; said:\n"
                                                << all.toStdString();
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
