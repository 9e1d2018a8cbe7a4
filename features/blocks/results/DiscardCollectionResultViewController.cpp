/*
 * Shows a confirmation card over a darkened backdrop and reports a confirmed discard to the
 * delegate. loadView builds the card and connects its three buttons to the didTap methods. The
 * check box holds its state only in the button's selected flag, which is read when Discard is
 * tapped. While the dialog is on screen it also filters the window's events, so that Escape takes
 * the same path as Cancel; the filter goes in after appearing and comes out before disappearing.
 */
#include "features/blocks/results/DiscardCollectionResultViewController.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Window.h"
#include "ui/dialogs/DialogCardStyle.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAnimations.h"

#include <QBoxLayout>
#include <QKeyEvent>

namespace ornivel {

// Both modal settings are made here, so they are in place before anyone can present the dialog.
DiscardCollectionResultViewController::DiscardCollectionResultViewController()
    : ViewController(QStringLiteral("DiscardCollectionResultViewController"))
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void DiscardCollectionResultViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("discardCollectionResultView"));
    auto* outer = new QVBoxLayout(root);
    const int margin = DialogCardStyle::kCardMargin;
    outer->setContentsMargins(margin, margin, margin, margin);

    LayerView* card = DialogCardStyle::makeCard(QStringLiteral("discardCard"), root);
    card->setMaximumWidth(DialogCardStyle::kCardMaxWidth);
    // The Maximum vertical policy keeps the card from growing past its content height, and the
    // equal stretches above and below centre it.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    outer->addStretch(1);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 24, 20, 20);
    // With no automatic spacing, the gaps between the card's parts are exactly the addSpacing
    // values below.
    layout->setSpacing(0);

    Label* title = DialogCardStyle::makeTitleLabel(QStringLiteral("titleLabel"), card);
    title->setText(localized(QStringLiteral("Discard this image?")));
    layout->addWidget(title);
    layout->addSpacing(8);

    Label* body = DialogCardStyle::makeBodyLabel(QStringLiteral("bodyLabel"), card);
    body->setText(localized(QStringLiteral("It will be removed from your results. This can't be undone.")));
    layout->addWidget(body);
    layout->addSpacing(16);

    m_checkBox = new Button(localized(QStringLiteral("Don't show again")), card);
    m_checkBox->setObjectName(QStringLiteral("dontShowAgainCheckBoxButton"));
    m_checkBox->setImage(ImageAssets::named(QStringLiteral("checkIdle")));
    m_checkBox->setImage(ImageAssets::named(QStringLiteral("checkSelected")), ControlState::Selected);
    m_checkBox->setImageRenderingMode(ImageRenderingMode::Template);
    m_checkBox->setTintColor(UIColor::orNeutral(UIColor::primary()));
    m_checkBox->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    // The selected state gets the same title colour as the normal one, so checking the box changes
    // the icon and not the text.
    m_checkBox->setTitleColor(UIColor::orNeutral(UIColor::onSurface()), ControlState::Selected);
    m_checkBox->setFont(Typography::font(FontFace::Medium, 15));
    m_checkBox->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_checkBox, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    m_discard = DialogCardStyle::makeWideButton(QStringLiteral("discardButton"), card);
    m_discard->setTitle(localized(QStringLiteral("Discard")));
    DialogCardStyle::applyPrimaryLook(m_discard);
    layout->addWidget(m_discard);
    layout->addSpacing(12);

    m_cancel = DialogCardStyle::makeWideButton(QStringLiteral("cancelButton"), card);
    m_cancel->setTitle(localized(QStringLiteral("Cancel")));
    DialogCardStyle::applySecondaryLook(m_cancel);
    layout->addWidget(m_cancel);

    connect(m_checkBox, &Button::clicked, this, &DiscardCollectionResultViewController::didTapDontShowAgainButton);
    connect(m_discard, &Button::clicked, this, &DiscardCollectionResultViewController::didTapDiscardButton);
    connect(m_cancel, &Button::clicked, this, &DiscardCollectionResultViewController::didTapCancelButton);
    setView(root);
}

// Calls view() first so that loadView has created the button before it is returned; the two
// accessors below rely on the same order.
Button* DiscardCollectionResultViewController::dontShowAgainCheckBoxButton()
{
    view();
    return m_checkBox;
}

Button* DiscardCollectionResultViewController::discardButton()
{
    view();
    return m_discard;
}

Button* DiscardCollectionResultViewController::cancelButton()
{
    view();
    return m_cancel;
}

void DiscardCollectionResultViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Fades to black at alpha 128 of 255, about half opaque, over 0.4 seconds. The colour goes on
    // the root view, behind the card.
    ViewAnimations::transitionBackgroundColor(view(), Color(QColor(0, 0, 0, 128)), kBackdropFadeDuration);
}

void DiscardCollectionResultViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Escape reaches the window whether or not a control of the dialog has the focus.
    if (Window* w = window()) w->installEventFilter(this);
}

void DiscardCollectionResultViewController::viewWillDisappear(bool animated)
{
    // Undoes the installation in viewDidAppear. Left in place, the filter would go on swallowing
    // Escape in that window for as long as this controller lived.
    if (Window* w = window()) w->removeEventFilter(this);
    ViewController::viewWillDisappear(animated);
}

// The event type is tested before the cast, since only a key event may be read as a QKeyEvent.
// Requiring the window as the watched object leaves out events of other objects this controller
// might filter. Returning true stops Escape from going any further, and everything else is passed
// to the base class.
bool DiscardCollectionResultViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == window() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        didTapCancelButton();
        return true;
    }
    return ViewController::eventFilter(watched, event);
}

// Flips the mark and nothing more: the choice is not stored or reported until Discard is tapped.
void DiscardCollectionResultViewController::didTapDontShowAgainButton()
{
    m_checkBox->setSelected(!m_checkBox->isSelected());
}

void DiscardCollectionResultViewController::didTapDiscardButton()
{
    // Read before the dismissal starts and captured by value, so the completion does not depend on
    // the button still existing. A checked box gives isSelected() true and so showAgain false.
    const bool showAgain = !m_checkBox->isSelected();
    // The weak pointer keeps a dialog that went away with its presenter from reporting.
    const QPointer<DiscardCollectionResultViewController> self(this);
    dismiss(true, [self, showAgain] {
        if (!self) return;
        // The delegate is looked up when the dismissal has finished, so one that has gone by then
        // is skipped.
        if (auto* d = self->delegate.get()) d->discardCollectionResult(*self, showAgain);
    });
}

// Passes no completion, so the delegate hears nothing and a check mark set before cancelling is
// lost.
void DiscardCollectionResultViewController::didTapCancelButton()
{
    dismiss(true);
}

} // namespace ornivel
