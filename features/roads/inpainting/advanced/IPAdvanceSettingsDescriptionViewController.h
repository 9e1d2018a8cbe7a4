#pragma once

#include "features/roads/inpainting/advanced/IPAdvanceSettingsDescriptionViewControllerDelegate.h"
#include "features/blocks/advanced/AdvanceSettingsDescriptionCore.h"
#include "platform/kit/base/WeakDelegate.h"

namespace ornivel {

// The inpainting "Settings" page: negative prompt, CFG scale and seed with their help texts and
// pins, handed to the delegate in case order on "Done".
class IPAdvanceSettingsDescriptionViewController : public AdvanceSettingsDescriptionCore {
    Q_OBJECT
public:
    static inline const QString kNibName = QStringLiteral("IPAdvanceSettingsDescriptionViewController");

    IPAdvanceSettingsDescriptionViewController();

    IPAdvanceSettingsDescriptionViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(IPAdvanceSettingsDescriptionViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    QList<InpaintingAdvanceSettings> pinnedSettings() const;

protected:
    void deliverPinnedTitles(const QStringList& titles) override;

private:
    WeakDelegate<IPAdvanceSettingsDescriptionViewControllerDelegate> m_delegate;
};

} // namespace ornivel
