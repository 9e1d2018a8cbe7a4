/*
 * Applies a form's rules to three controls it does not own, handed over by attach(), which must
 * run before the gating, prompt and usage calls because those dereference the controls directly.
 * The traits given at construction select whether a picture is required, which event names are
 * logged and which HomeViewModel flag keeps the usage mark. The Generate state is cached here,
 * while the usage mark lives outside this object.
 */
#include "features/blocks/job_form/ImageJobFormRules.h"

#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/photo_to_prompt/PromptGeneratorOpening.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"

#include <utility>

namespace ornivel {

ImageJobFormRules::ImageJobFormRules(ImageJobFormTraits traits)
    : m_traits(std::move(traits))
{
}

void ImageJobFormRules::attach(PromptCustomTextView* prompt, ChooseSettingView* advanceSettingsRow, GenerateButtonView* generate)
{
    m_prompt = prompt;
    m_advanceSettingsRow = advanceSettingsRow;
    m_generate = generate;
    // Starting from false with an enabled button would let updateGenerate() see no change on an
    // unready form and leave the button enabled.
    m_generateEnabled = generate->isEnabledRecorded();
}

bool ImageJobFormRules::updateGenerate(bool hasPicture, const QString& prompt)
{
    // The limit comes from the prompt box and the emptiness from the argument, so both must
    // describe the same text. With pictureRequired false, no picture and "cat" within the limit
    // give true.
    const bool ready = (hasPicture || !m_traits.pictureRequired) && !prompt.isEmpty() && m_prompt->textInLimit();
    if (ready != m_generateEnabled) {
        m_generateEnabled = ready;
        m_generate->setEnabledRecorded(ready);
        if (ready) m_generate->enable();
        else m_generate->disable();
    }
    return ready;
}

bool ImageJobFormRules::admitPrompt(const QStringList& bannedWords) const
{
    // Checked before anything is recorded: a refused prompt goes nowhere.
    if (!bannedWords.isEmpty()) {
        m_prompt->markBannedWords(bannedWords);
        return false;
    }
    PromptHistoryManager::shared().savePrompt(m_prompt->promptTextView()->text());
    if (!m_traits.generateSource.isEmpty())
        AnalyticalManager::shared().logEvent(QStringLiteral("Generate"), m_traits.generateSource);
    return true;
}

void ImageJobFormRules::showUsage(bool used) const
{
    m_advanceSettingsRow->setIsUsed(used);
    m_advanceSettingsRow->pinkView()->setVisible(used);
}

void ImageJobFormRules::reportUsage(bool used) const
{
    showUsage(used);
    // advanceUsage is a pointer to a HomeViewModel member and null by default, so the traits must
    // name a flag before usage is reported or restored.
    HomeViewModel::shared().*m_traits.advanceUsage = used;
}

void ImageJobFormRules::restoreUsage() const
{
    showUsage(HomeViewModel::shared().*m_traits.advanceUsage);
}

void ImageJobFormRules::openPromptGenerator(ViewController& host, GeneratePromptDelegate* delegate) const
{
    AnalyticalManager::shared().logEventOnce(m_traits.generatePromptEvent);
    openPromptGeneratorOrTerms(host, delegate);
}

} // namespace ornivel
