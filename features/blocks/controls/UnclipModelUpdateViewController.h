#pragma once

#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

class QWidget;

namespace ornivel {

class ImageView;
class unclipModelUpdateVCDelagate;

// The sheet that asks whether to keep the model or switch to one that cannot use the reference
// image (which is then removed). The model picker presents it with the medium detent.
class UnclipModelUpdateViewController : public ViewController {
public:
    UnclipModelUpdateViewController();

    unclipModelUpdateVCDelagate* delegate() const { return m_delegate.get(); }
    void setDelegate(unclipModelUpdateVCDelagate* delegate) { m_delegate.reset(delegate); }

    QWidget* keepModelView() const { return m_keepModelView; }
    QWidget* updateModelView() const { return m_updateModelView; }

    void keepModelAction();
    void updateModelAction();

protected:
    void viewDidLoad() override;
    virtual void setupViews();

private:
    WeakDelegate<unclipModelUpdateVCDelagate> m_delegate;
    ImageView* m_infoIcon = nullptr;
    QWidget* m_keepModelView = nullptr;
    QWidget* m_updateModelView = nullptr;
    ImageView* m_tickImageView = nullptr;
};

} // namespace ornivel
