#pragma once

#include "platform/kit/controllers/ViewController.h"

#include "ui/controls/ImageLabelView.h"

#include <QPointer>

namespace ornivel {

class Button;
class GestureRecognizer;

// The legal sheet: the community guidelines, the terms and the privacy policy, each logged once
// per run and opened on the desktop every time.
class LegalBlockViewController : public ViewController {
    Q_OBJECT
public:
    LegalBlockViewController();

    ImageLabelView* communityGuildlines() const { return m_communityGuildlines; }
    ImageLabelView* termAndServices() const { return m_termAndServices; }
    ImageLabelView* privacyPolicy() const { return m_privacyPolicy; }

    virtual void setupViews();
    virtual void addTapGestures();
    virtual void didTapOption(GestureRecognizer& recognizer);
    void didTapCancelButton();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QPointer<ImageLabelView> m_communityGuildlines;
    QPointer<ImageLabelView> m_termAndServices;
    QPointer<ImageLabelView> m_privacyPolicy;
    QPointer<Button> m_cancelButton;
};

} // namespace ornivel
