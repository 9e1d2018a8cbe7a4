#pragma once

#include "features/blocks/prompt/photo_to_prompt/pgInfoDelegate.h"
#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;
class Label;

// The photo-upload terms sheet, over the full screen: links to the terms and the privacy policy
// and an accept button. Accepting stores "isTosViewed" for good and tells the delegate; closing
// (the dismiss button, or a tap on the dimmed background) stores nothing.
class pgInfoViewController : public ViewController, public GestureRecognizerDelegate {
    Q_OBJECT
public:
    pgInfoViewController();

    // Held weakly. Without one, the presenting screen is told when it adopts pgInfoDelegate.
    void setDelegate(pgInfoDelegate* delegate) { m_delegate.reset(delegate); }
    pgInfoDelegate* delegate() const { return m_delegate.get(); }

    Label* introTextLabel() const;
    QWidget* privacyTosView() const { return m_privacyTosView; }
    Button* termsBtn() const;
    Button* privacyBtn() const;
    Button* acceptBtn() const;
    Button* dismissBtn() const;

    virtual void iaccept();
    void closeView();
    void dismissBtnAction();
    void tos();
    void privacy();
    // Escape and Alt+Left are its "Not now".
    bool handleBackKey() override;

    bool gestureRecognizerShouldReceive(GestureRecognizer& recognizer, const QPointF& point) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    WeakDelegate<pgInfoDelegate> m_delegate;
    QPointer<Label> m_introTextLabel;
    QPointer<QWidget> m_privacyTosView;
    QPointer<Button> m_termsBtn;
    QPointer<Button> m_privacyBtn;
    QPointer<Button> m_acceptBtn;
    QPointer<Button> m_dismissBtn;
};

} // namespace ornivel
