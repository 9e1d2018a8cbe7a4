#pragma once

#include "features/remix/advanced/IRAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/text_to_image/advanced/BaseAdvanceSettingsDescriptionViewController.h"
#include "platform/kit/WeakDelegate.h"

#include <QStringList>

namespace ornivel {

// The remix "Settings" page: the four settings with their help texts and pins. The pins are read
// when it opens, kept in memory while the user toggles, and handed to the delegate on "Done";
// leaving any other way stores nothing.
class IRAdvanceSettingsDescriptionViewController : public BaseAdvanceSettingsDescriptionViewController {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("IRAdvanceSettingsDescriptionViewController");

    IRAdvanceSettingsDescriptionViewController();

    IRAdvanceSettingsDescriptionViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(IRAdvanceSettingsDescriptionViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    QList<ImageRemixAdvanceSetting> allSettings{ImageRemixAdvanceSetting::negativePrompt, ImageRemixAdvanceSetting::strength,
                                                ImageRemixAdvanceSetting::cgfScale, ImageRemixAdvanceSetting::seed};
    QStringList pinnedSettingsTitles;

    void setupDescriptions();
    void loadPinnedSettings();
    void pinStateDidChange(const QString& title, bool isPinned) override;
    QList<ImageRemixAdvanceSetting> pinnedSettings() const;
    void didTapDone() override;

protected:
    void viewDidLoad() override;

private:
    WeakDelegate<IRAdvanceSettingsDescriptionViewControllerDelegate> m_delegate;
};

} // namespace ornivel
