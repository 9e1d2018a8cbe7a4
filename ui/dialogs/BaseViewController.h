#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/ViewController.h"

#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>

namespace ornivel {

class Button;

// The base of most feature screens: it puts a styled title, a "Cancel" item, an info (play)
// button and a download item into the screen's navigation item and keeps the closures those
// buttons call. The info button and the download item are made at most once per screen.
class BaseViewController : public ViewController {
    Q_OBJECT
public:
    explicit BaseViewController(QString nibName = {});

    QPointer<QWidget> downloadView;
    QPointer<Button> questionInfoView;
    std::function<void()> downloadCompletion;
    std::function<void()> infoCompletion;

    // A label of the title in that colour and font becomes the title view, replacing any earlier.
    virtual void setNavigationTitle(const QString& title, const Color& color, const QFont& font);
    // A "Cancel" button becomes the only left item; the caller attaches its action.
    virtual Button* addCancelBarButton();
    // The info button, after the existing left (right) items; a second call of either adds
    // nothing and keeps the first closure.
    virtual void addLeftInfoButton(std::function<void()> completion);
    virtual void addRightInfoButton(std::function<void()> completion);
    // The download item, after the existing right items; a second call adds nothing.
    virtual void addDownloadButton(std::function<void()> completion);

    // The buttons' actions.
    void didTapOnInfoButton();
    void didTapOnDownloadButton();
    void didTapCancelForDismiss();
    // A hook for subclasses; nothing here.
    virtual void didTapTutorialIcon() {}

    static Button* makeQuestionInfoButton();

private:
    bool makeInfoButton(std::function<void()> completion);
};

} // namespace ornivel
