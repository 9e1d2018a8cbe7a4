#pragma once

#include "features/blocks/results/SetImageFormatDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include "features/roads/onboarding/help/ImageSettingView.h"

#include <QPointer>

namespace ornivel {

class GestureRecognizer;

// The format picker of the bulk-save sheet: JPG or PNG, stored at each tap and reported to the
// delegate; it stays open until dragged down.
class SetImageFormatViewController : public ViewController {
    Q_OBJECT
public:
    SetImageFormatViewController();

    ImageSettingView* jpgImageSettingView() const { return m_jpgImageSettingView; }
    ImageSettingView* pngImageSettingView() const { return m_pngImageSettingView; }
    // Held weakly. Without one, the presenting screen is told when it adopts the delegate.
    void setDelegate(SetImageFormatDelegate* delegate) { m_delegate.reset(delegate); }
    SetImageFormatDelegate* delegate() const { return m_delegate.get(); }

    virtual void setupViews();
    virtual void showSavedFormat();
    virtual void addTapGestures();
    virtual void didTapOption(GestureRecognizer* recognizer);
    virtual void selectJPG();
    virtual void selectPNG();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void tellDelegate();

    QPointer<ImageSettingView> m_jpgImageSettingView;
    QPointer<ImageSettingView> m_pngImageSettingView;
    WeakDelegate<SetImageFormatDelegate> m_delegate;
};

} // namespace ornivel
