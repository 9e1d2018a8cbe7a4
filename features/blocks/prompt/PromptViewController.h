#pragma once

#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "ui/controls/CancelDoneBarButtons.h"
#include "ui/dialogs/BaseViewController.h"

#include <QStringList>

#include <functional>

namespace ornivel {

class Button;
class CancelButton;
class PromptCustomTextView;

// The full-screen prompt entry of generative fill and outpaint: a prompt box under a bar with
// Cancel and "Done". Done runs the explicit-word check and closes, or marks the words and stays.
// The text goes back through onTextUpdate however the screen goes away.
class PromptViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("PromptViewController");

    // Gives what of the text may not be sent; the completion runs once.
    using ExplicitWordCheck = std::function<void(const QString& text, std::function<void(const ExplicitWordMatch& match)> completion)>;

    PromptViewController();
    ~PromptViewController() override;

    PromptCustomTextView* promptCustomTextView() const { return m_promptCustomTextView; }
    std::function<void(const QString&)> onTextUpdate = [](const QString&) {};
    std::function<void()> onViewLoaded = [] {};
    QStringList explicitDetectedWords;
    CancelButton* cancelButton() const { return m_barButtons.cancelButton(); }
    Button* doneButton() const { return m_barButtons.doneButton(); }

    // The check Done runs; the screens' factory installs the banned-word filter, none finds no words.
    ExplicitWordCheck findExplicitWords;

    // The tag keywords chosen in the box (none before the view loads), and a prompt as a request
    // carries it: those keywords after the text, each after a blank, in order.
    QStringList keywords() const;
    QString promptWithKeywords(const QString& text) const;
    // Empties the box, its keywords too.
    void clearPromptAndKeywords();
    // Text typed before the box could take it (a letter typed on the panel's prompt box), put in
    // after what the box holds, with the caret after it.
    void typeIn(const QString& typed);

    virtual void setupNavigationButtons();
    virtual void configurePromptView();
    virtual void setPlaceholder(const QString& key);
    virtual void didTapDone();
    void didTapCancel();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    PromptCustomTextView* m_promptCustomTextView = nullptr; // the view's child
    CancelDoneBarButtons m_barButtons;
};

} // namespace ornivel
