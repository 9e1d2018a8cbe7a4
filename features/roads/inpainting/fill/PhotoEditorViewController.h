#pragma once

#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;
class Label;
class PhotoEditorViewControllerDelegate;
class PromptCustomTextView;

// The generative-fill panel under the picture: brush or eraser, insert or remove, a read-only
// prompt box that opens the full-screen prompt, "Advance Settings" and "Generate". It keeps no
// generation state: each choice goes to the delegate at once.
class PhotoEditorViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("PhotoEditorViewController");

    PhotoEditorViewController();

    WeakDelegate<PhotoEditorViewControllerDelegate> delegate;

    Button* primaryActionButton();
    Button* secondaryActionButton();
    QWidget* primaryUnderlineView();
    QWidget* secondaryUnderlineView();
    SegmentedControl* segmentController();
    QWidget* promptTextViewContainer();
    PromptCustomTextView* promptCustomTextView();
    Label* messageLabel();
    Button* textViewButton();
    Button* advancedSettingsButton();
    Button* generateButton();

    void primaryAction(Button* sender);
    void secondaryAction(Button* sender);
    void didSelectSegment(int index);
    void handleTextViewTap();
    void advancedSettingsAction();
    void generateAction();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    static void styleChoice(Button* button, const QString& title, bool selected);

    QPointer<Button> m_primaryActionButton;
    QPointer<Button> m_secondaryActionButton;
    QPointer<QWidget> m_primaryUnderlineView;
    QPointer<QWidget> m_secondaryUnderlineView;
    QPointer<SegmentedControl> m_segmentController;
    QPointer<QWidget> m_promptTextViewContainer;
    PromptCustomTextView* m_promptCustomTextView = nullptr;
    QPointer<Label> m_messageLabel;
    QPointer<Button> m_textViewButton;
    QPointer<Button> m_advancedSettingsButton;
    QPointer<Button> m_generateButton;
};

} // namespace ornivel
