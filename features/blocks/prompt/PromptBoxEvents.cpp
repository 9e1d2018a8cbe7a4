/*
 * Picks an analytics event from the runtime class name of the screen that holds the prompt box.
 * The name is cut to its last part and compared with fixed strings, so renaming a listed
 * controller class silently ends its events.
 */
#include "features/blocks/prompt/PromptBoxEvents.h"

#include "platform/kit/controllers/ViewController.h"
#include "ui/analytics/AnalyticalManager.h"

#include <QHash>
#include <QString>

namespace ornivel {

namespace {

// Drops the namespace: "ornivel::IRSingleViewController" becomes "IRSingleViewController". A null
// controller gives an empty name, which matches no event.
QString classNameOf(const ViewController* controller)
{
    if (!controller) return {};
    const QString name = QString::fromLatin1(controller->metaObject()->className());
    return name.section(QStringLiteral("::"), -1);
}

// Events of the screens that log them, by the host's class.
QString promptHistoryEvent(const QString& hostClass)
{
    static const QHash<QString, QString> events{
        {QStringLiteral("TTISingleViewController"), QStringLiteral("Prompt_History")},
        {QStringLiteral("IRSingleViewController"), QStringLiteral("Image_Remix_Prompt_History")},
        {QStringLiteral("IPSingleViewController"), QStringLiteral("Inpainting_Prompt_History")},
        {QStringLiteral("TTIEditBottomViewController"), QStringLiteral("EP_Prompt_History")},
        {QStringLiteral("IREditBottomViewController"), QStringLiteral("Image_Remix_Edit_Prompt_History")},
        {QStringLiteral("IPEditBottomViewController"), QStringLiteral("Inpainting_Edit_Prompt_History")},
    };
    // An unlisted class yields an empty string, which logPromptHistory takes as nothing to log.
    return events.value(hostClass);
}

} // namespace

// Just one screen has this event, so a direct comparison does instead of a table.
void PromptBoxEvents::logRandomPrompt(const ViewController* host)
{
    if (classNameOf(host) == QStringLiteral("TTISingleViewController"))
        AnalyticalManager::shared().logEventOnce(QStringLiteral("Random_Prompts"));
}

void PromptBoxEvents::logPromptHistory(const ViewController* host)
{
    const QString event = promptHistoryEvent(classNameOf(host));
    if (!event.isEmpty()) AnalyticalManager::shared().logEventOnce(event);
}

} // namespace ornivel
