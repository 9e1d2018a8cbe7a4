/*
 * Shows a centred card over a dimmed backdrop, with a title, an explanation and two buttons, and
 * passes the user's choice to a delegate. The buttons and the back key all end in didTapCancel or
 * didTapRetry, which look the delegate up at that moment. The popup never closes itself, so it
 * stays on screen until the delegate dismisses it.
 */
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"

#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/DialogCardStyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

std::shared_ptr<NoFaceDetectedPopupViewController> NoFaceDetectedPopupViewController::instantiate()
{
    auto popup = Storyboard(FaceFixProcessingDialogViewController::kStoryboard).instantiate<NoFaceDetectedPopupViewController>(kIdentifier);
    if (!popup) return nullptr;
    popup->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    popup->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    return popup;
}

// The styles are set here as well as in instantiate(), so a popup constructed directly is
// presented in the same way.
NoFaceDetectedPopupViewController::NoFaceDetectedPopupViewController() : ViewController(kIdentifier)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void NoFaceDetectedPopupViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("noFaceDetectedPopup"));
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 140)));
    LayerView* card = DialogCardStyle::makeCard(QStringLiteral("popupCard"), root);
    card->setMaximumWidth(DialogCardStyle::kCardMaxWidth);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 24, 20, 20);
    // Automatic spacing is off because the gaps differ: 8 under the title, 24 above the buttons
    // and 12 between them.
    layout->setSpacing(0);
    Label* title = DialogCardStyle::makeTitleLabel(QStringLiteral("titleLabel"), card);
    title->setText(localized(QStringLiteral("No face detected")));
    layout->addWidget(title);
    layout->addSpacing(8);
    Label* body = DialogCardStyle::makeBodyLabel(QStringLiteral("bodyLabel"), card);
    body->setText(localized(QStringLiteral("We could not find a face in this picture. Try again, or pick a picture with a clearly visible face.")));
    layout->addWidget(body);
    layout->addSpacing(24);
    m_retry = DialogCardStyle::makeWideButton(QStringLiteral("retryButton"), card);
    DialogCardStyle::applyPrimaryLook(m_retry);
    m_retry->setTitle(localized(QStringLiteral("Try Again")));
    layout->addWidget(m_retry);
    layout->addSpacing(12);
    m_cancel = DialogCardStyle::makeWideButton(QStringLiteral("cancelButton"), card);
    DialogCardStyle::applySecondaryLook(m_cancel);
    m_cancel->setTitle(localized(QStringLiteral("Cancel")));
    layout->addWidget(m_cancel);

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(DialogCardStyle::kCardMargin, 0, DialogCardStyle::kCardMargin, 0);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The weight of 100 against 1 on each side lets the card use nearly all the width on a narrow
    // screen. Once it reaches its maximum width, the side stretches centre it.
    row->addWidget(card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    // Both connections use this as the context object, so Qt drops them when the popup is
    // destroyed.
    connect(m_cancel, &Button::clicked, this, &NoFaceDetectedPopupViewController::didTapCancel);
    connect(m_retry, &Button::clicked, this, &NoFaceDetectedPopupViewController::didTapRetry);
    setView(root);
}

// Calling view() first makes sure loadView has created the buttons before the pointer is read.
Button* NoFaceDetectedPopupViewController::cancelButton() { view(); return m_cancel; }
Button* NoFaceDetectedPopupViewController::retryButton() { view(); return m_retry; }

void NoFaceDetectedPopupViewController::didTapCancel()
{
    // The delegate may be unset or already gone, and then the tap does nothing. The popup passes
    // itself along so that the owner knows which one to dismiss.
    if (auto* owner = delegate.get()) owner->noFaceDetectedPopupDidCancel(*this);
}

bool NoFaceDetectedPopupViewController::handleBackKey()
{
    // While the popup is already on its way out, a further key press must not report a second
    // cancel. The method still returns true in that case.
    if (!isBeingDismissed()) didTapCancel();
    return true;
}

void NoFaceDetectedPopupViewController::didTapRetry()
{
    if (auto* owner = delegate.get()) owner->noFaceDetectedPopupDidRetry(*this);
}

} // namespace ornivel
