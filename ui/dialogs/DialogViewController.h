#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/DialogContent.h"
#include "ui/dialogs/DialogDelegate.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace ornivel {

class Button;
class Label;
class MessageScroll;

// The app's one modal dialog: a title, a body, a primary button, an optional secondary button and
// a close button. It decides nothing: it reports the tapped button to its delegate. Each owning
// screen keeps one instance and shows it through showDialog(), which fills it for a DialogType.
//
// With a custom message (a service error text) the texts come from the error-code table when the
// message is a JSON object whose integer "code" the table knows; any other JSON object shows the
// words it carries (its "message"), any other text as it stands, always as plain text under the
// kind's title.
class DialogViewController : public ViewController {
    Q_OBJECT
public:
    DialogViewController();

    std::optional<QString> customMessage;
    std::optional<QString> primaryBtnText;
    std::optional<QString> secondaryBtnText; // none hides the secondary button
    std::optional<QString> titleText;
    std::optional<QString> secondaryText;
    WeakDelegate<dialogDelegate> delegate;
    std::optional<Color> primaryButtonColor;
    std::optional<Color> primaryButtonTextColor;

    // The views; they exist once the view has loaded (these load it).
    Button* crossBtn();
    Button* primaryBtn();
    Button* secondaryBtn();
    Label* bodyLabel();
    Label* titleLabel();

    // Writes the texts and colours of a kind, and the custom message (none clears an earlier one).
    void applyContent(const DialogContent& content, const std::optional<QString>& customMessage);

    // The code of the custom message: the decimal text of its integer "code" when it is a JSON
    // object, else "0".
    QString errorCode() const;

    // The button actions.
    void primaryAction();
    void secondaryAction();
    void closeBtn();
    // Escape wherever the keyboard is in the window: what the cross does, as Escape on the dialog does.
    bool handleBackKey() override
    {
        closeBtn();
        return true;
    }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void configureForErrorCode();
    void configureWithTexts();
    void configureSecondaryButton();
    void applyPrimaryColors(const std::optional<Color>& background, const std::optional<Color>& title);
    void setBody(const QString& title, const QString& body);

    bool m_primaryCloses = false;
    QPointer<Button> m_crossBtn;
    QPointer<Button> m_primaryBtn;
    QPointer<Button> m_secondaryBtn;
    QPointer<Label> m_bodyLabel;
    QPointer<MessageScroll> m_bodyScroll;
    QPointer<Label> m_titleLabel;
};

} // namespace ornivel
