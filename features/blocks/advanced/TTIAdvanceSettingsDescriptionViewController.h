#pragma once

#include "data/records/Model.h"
#include "features/blocks/advanced/BaseAdvanceSettingsDescriptionViewController.h"
#include "features/blocks/advanced/TTIAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QStringList>

#include <optional>

namespace ornivel {

// The text-to-image "Settings" page: one row per setting the selected model offers. The pins
// are read when it opens, kept in memory while the user toggles, and handed to the delegate on
// "Done". The report also carries every setting pinned now that the page does not list, so the
// host keeps those pins instead of clearing them.
class TTIAdvanceSettingsDescriptionViewController : public BaseAdvanceSettingsDescriptionViewController {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("TTIAdvanceSettingsDescriptionViewController");

    TTIAdvanceSettingsDescriptionViewController();

    TTIAdvanceSettingsDescriptionViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TTIAdvanceSettingsDescriptionViewControllerDelegate* delegate) { m_delegate.reset(delegate); }
    QList<TextToImageAdvanceSetting> allSettings{
        TextToImageAdvanceSetting::negativePrompt, TextToImageAdvanceSetting::aspectRatio,
        TextToImageAdvanceSetting::imageQuality,   TextToImageAdvanceSetting::cgfScale,
        TextToImageAdvanceSetting::steps,          TextToImageAdvanceSetting::seed};
    QStringList pinnedSettingsTitles;
    std::optional<Model> selectedModel;

    virtual void setupDescriptions();
    virtual void loadPinnedSettings();
    void pinStateDidChange(const QString& title, bool isPinned) override;
    void didTapDone() override;

    // What "Done" reports: the listed rows pinned on the page and the unlisted settings pinned
    // in the store, in declaration order.
    QList<TextToImageAdvanceSetting> pinnedSettings() const;

protected:
    void viewDidLoad() override;

private:
    WeakDelegate<TTIAdvanceSettingsDescriptionViewControllerDelegate> m_delegate;
};

} // namespace ornivel
