#pragma once

#include "features/roads/remix/advanced/IRAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/blocks/advanced/AdvanceSettingsDescriptionCore.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

// The remix "Settings" page: the four settings with their help texts and pins, handed to the
// delegate in case order on "Done".
class IRAdvanceSettingsDescriptionViewController : public AdvanceSettingsDescriptionCore {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("IRAdvanceSettingsDescriptionViewController");

    IRAdvanceSettingsDescriptionViewController();

    IRAdvanceSettingsDescriptionViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(IRAdvanceSettingsDescriptionViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    QList<ImageRemixAdvanceSetting> allSettings{ImageRemixAdvanceSetting::negativePrompt, ImageRemixAdvanceSetting::strength,
                                                ImageRemixAdvanceSetting::cgfScale, ImageRemixAdvanceSetting::seed};

    QList<ImageRemixAdvanceSetting> pinnedSettings() const;

protected:
    void deliverPinnedTitles(const QStringList& titles) override;

private:
    WeakDelegate<IRAdvanceSettingsDescriptionViewControllerDelegate> m_delegate;
};

} // namespace ornivel
