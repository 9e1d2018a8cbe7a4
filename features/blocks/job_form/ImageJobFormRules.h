#pragma once

#include "features/blocks/job_form/ImageJobFormTraits.h"
#include "ui/controls/JobLock.h"

#include <QStringList>

#include <functional>

namespace ornivel {

class ChooseSettingView;
class GeneratePromptDelegate;
class GenerateButtonView;
class PromptCustomTextView;
class ViewController;

// What every image-job form does the same way, whatever controls it shows: when Generate may be
// tapped, the banned-word check before a job leaves, the advanced-settings row's mark of changed
// settings, one job per press of Generate, and the opening of the prompt generator.
class ImageJobFormRules {
public:
    explicit ImageJobFormRules(ImageJobFormTraits traits);

    const ImageJobFormTraits& traits() const { return m_traits; }
    // The form's controls these rules act on; the button's recorded state is where gating starts.
    void attach(PromptCustomTextView* prompt, ChooseSettingView* advanceSettingsRow, GenerateButtonView* generate);

    bool isGenerateEnabled() const { return m_generateEnabled; }
    // Whether Generate may be tapped for this job; the button is redrawn only when that changes.
    bool updateGenerate(bool hasPicture, const QString& prompt);
    // False, with the words marked in the prompt box, while the prompt holds banned words; true once
    // the prompt is in the history and the Generate event logged.
    bool admitPrompt(const QStringList& bannedWords) const;

    // A press of Generate, which pushes the job's screen: refused while that screen is on show,
    // until the form's own screen shows again.
    bool sendJob(ViewController& form, const std::function<void()>& send) { return m_generateLock.sendByPush(form, send); }

    void showUsage(bool used) const;
    // Shown, and kept for the form's next appearance.
    void reportUsage(bool used) const;
    // What the form showed when it last reported.
    void restoreUsage() const;

    void openPromptGenerator(ViewController& host, GeneratePromptDelegate* delegate) const;

private:
    ImageJobFormTraits m_traits;
    PromptCustomTextView* m_prompt = nullptr;
    ChooseSettingView* m_advanceSettingsRow = nullptr;
    GenerateButtonView* m_generate = nullptr;
    bool m_generateEnabled = false;
    JobLock m_generateLock;
};

} // namespace ornivel
