#pragma once

#include "platform/kit/controllers/ViewController.h"

#include "ui/controls/ImageLabelView.h"

#include <QPointer>
#include <QUrl>

#include <optional>

namespace ornivel {

class Button;
class GestureRecognizer;

// The help sheet: help articles and a chat in the support chat, the feature-request board, a
// mail to support and the community. Every address is a deployment setting; one that does not
// form a web address opens nothing.
class HelpBlockViewController : public ViewController {
    Q_OBJECT
public:
    HelpBlockViewController();

    ImageLabelView* helpArticles() const { return m_helpArticles; }
    ImageLabelView* featureRequest() const { return m_featureRequest; }
    ImageLabelView* contactUs() const { return m_contactUs; }
    ImageLabelView* chatWithUs() const { return m_chatWithUs; }
    ImageLabelView* askCommunity() const { return m_askCommunity; }

    virtual void setupViews();
    virtual void addTapGestures();
    virtual void didTapOption(GestureRecognizer& recognizer);
    virtual void openSupportMail();
    void didTapCancel();

    // The board page with "boardToken" (the board's token) and an empty "ssoToken"; nothing when
    // the page is no web address.
    static std::optional<QUrl> featureRequestUrl(const QString& page, const QString& boardToken);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QList<ImageLabelView*> rows() const;

    QPointer<ImageLabelView> m_helpArticles;
    QPointer<ImageLabelView> m_featureRequest;
    QPointer<ImageLabelView> m_contactUs;
    QPointer<ImageLabelView> m_chatWithUs;
    QPointer<ImageLabelView> m_askCommunity;
    QPointer<Button> m_cancelButton;
};

} // namespace ornivel
