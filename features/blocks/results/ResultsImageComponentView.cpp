/*
 * Shows one result picture with buttons laid over it, and swaps in the before picture while the
 * comparison button is held. Showing a picture of another size refits the image view and then
 * moves the buttons to its new corners. The hold is a small state machine fed by an event filter
 * on the comparison button, with the button's click signal as a separate toggle. Ending a hold
 * shows whatever primaryImage contains at that moment. Taps are passed to the delegate, and
 * nothing happens when there is none.
 */
#include "features/blocks/results/ResultsImageComponentView.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ornivel {

namespace {

// The round, dimmed buttons that sit over the picture and must read on any picture.
Button* makeOverlayButton(const QString& name, QWidget* parent)
{
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setFixedSize(int(ResultsImageComponentView::kButtonSide), int(ResultsImageComponentView::kButtonSide));
    // Half the side of 40 gives a radius of 20, which makes the square a circle.
    button->setCornerRadius(ResultsImageComponentView::kButtonSide / 2);
    button->setBackgroundColor(QColor(0, 0, 0, 115));
    // Insets of 9 on both sides leave 22 of the 40 for the icon.
    button->setContentInsets(QMargins(9, 9, 9, 9));
    button->setImagePadding(0);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ResultsImageComponentView::ResultsImageComponentView(QWidget* parent) : QWidget(parent)
{
    // The widgets must exist before the set-up that uses them. Virtual calls made during
    // construction run this class's versions, so a subclass's override is not reached from here.
    loadContent();
    setupFeedbackButton();
}

void ResultsImageComponentView::loadContent()
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_itemsContainerView = new QWidget(m_containerView);
    m_itemsContainerView->setObjectName(QStringLiteral("itemsContainerView"));
    // Created before the buttons, because later siblings stack on top and the buttons have to stay
    // above the picture.
    m_primaryImageView = new ImageView(m_itemsContainerView);
    m_primaryImageView->setObjectName(QStringLiteral("primaryImageView"));
    m_primaryImageView->setAccessibleName(QStringLiteral("View full screen"));
    m_primaryImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_primaryImageView->setCornerRadius(kImageCornerRadius);

    m_feedbackBtn = makeOverlayButton(QStringLiteral("feedbackBtn"), m_itemsContainerView);
    m_leadingBottomButton = makeOverlayButton(QStringLiteral("leadingBottomButton"), m_itemsContainerView);
    m_trailingBottomButton = makeOverlayButton(QStringLiteral("trailingBottomButton"), m_itemsContainerView);
    m_trailingBottomButton->setImage(ImageAssets::named(QStringLiteral("beforeAfterIcon")));
    m_trailingBottomButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_trailingBottomButton->setTintColor(Qt::white);
    m_feedbackBtn->setToolTip(localized(QStringLiteral("Feedback")));
    m_leadingBottomButton->setToolTip(localized(QStringLiteral("Customise")));
    m_trailingBottomButton->setToolTip(localized(QStringLiteral("Hold to compare with the original")));
    // The hold is read from the button's own input, not from its signals: the before picture may
    // have another shape, and the button moves with the picture away from the pointer holding it.
    m_trailingBottomButton->installEventFilter(this);
    // A screen reader cannot hold: its press shows the before picture until its next press,
    // and reads as a toggle that is on while it shows.
    Accessibility::setRole(m_trailingBottomButton, Accessibility::Role::ToggleButton);
    Accessibility::setChecked(m_trailingBottomButton, false);
    connect(m_trailingBottomButton, &Button::clicked, this, &ResultsImageComponentView::toggleComparison);

    connect(m_leadingBottomButton, &Button::clicked, this, &ResultsImageComponentView::didTapLeadingBottomButton);
    connect(m_feedbackBtn, &Button::clicked, this, &ResultsImageComponentView::feedbackAction);
}

void ResultsImageComponentView::setupFeedbackButton()
{
    auto* tap = new TapGestureRecognizer(m_primaryImageView);
    tap->addAction([this](GestureRecognizer&) { didTapPrimaryImageView(); });
    updateLeadingButtonAppearance();
    const Image feedback = ImageAssets::named(QStringLiteral("feedbackIcon"));
    m_feedbackBtn->setImage(feedback);
    m_feedbackBtn->setImageRenderingMode(ImageRenderingMode::Template);
    m_feedbackBtn->setTintColor(Qt::white);
}

void ResultsImageComponentView::updateLeadingButtonAppearance()
{
    m_leadingBottomButton->setTitleColor(UIColor::promptBorder());
    m_leadingBottomButton->setImage(ImageAssets::named(QStringLiteral("Magicwand")));
}

void ResultsImageComponentView::updateButtonsVisibility()
{
    if (isNsfw) {
        m_feedbackBtn->setVisible(false);
        m_leadingBottomButton->setVisible(false);
        // Hiding the button while it is held or toggled sends it a Hide event, which ends the hold
        // through the event filter.
        m_trailingBottomButton->setVisible(false);
        return;
    }
    m_feedbackBtn->setVisible(true);
    m_leadingBottomButton->setVisible(true);
    if (isBeforeAfterEnabled) m_trailingBottomButton->setVisible(true);
}

void ResultsImageComponentView::showPrimaryImage(const std::optional<Image>& image)
{
    // Without a usable picture the one on show stays, so a missing before picture leaves the
    // result in place during a hold.
    if (!image || image->isNull()) {
        Diagnostics::log(QStringLiteral("showPrimaryImage(_:)"), QStringLiteral("Image not found"));
        return;
    }
    const Image current = m_primaryImageView->image();
    // Pictures of equal size share a layout, so swapping between them moves nothing. The very
    // first picture always needs a fit.
    if (current.isNull() || current.size() != image->size()) updatePrimaryImageLayout(image);
    m_primaryImageView->setImage(*image);
}

void ResultsImageComponentView::updatePrimaryImageLayout(const std::optional<Image>& image)
{
    deactivateOwnConstraints(m_primaryImageView);
    // Both containers take the card's current size first, since the picture is fitted inside the
    // inner one.
    m_containerView->setGeometry(rect());
    m_itemsContainerView->setGeometry(m_containerView->rect());
    double ratio = 1;
    // A picture of 800 by 400 gives a ratio of 2; the height check prevents a division by zero.
    if (image && !image->isNull() && image->size().height() > 0) ratio = image->size().width() / image->size().height();
    aspectFitInside(m_primaryImageView, m_itemsContainerView, ratio);
    // Has to come last, as it reads the geometry the fit has just set.
    placeButtons();
}

void ResultsImageComponentView::placeButtons()
{
    const QRect picture = m_primaryImageView->geometry();
    const int side = int(kButtonSide);
    const int inset = int(kButtonInset);
    // QRect::right() is left + width - 1, hence the + 1. For a picture at 0 with width 300 the
    // button starts at 299 + 1 - 12 - 40 = 248 and ends 12 short of the edge. The bottom edge
    // works the same way.
    m_feedbackBtn->move(picture.right() + 1 - inset - side, picture.top() + inset);
    m_leadingBottomButton->move(picture.left() + inset, picture.bottom() + 1 - inset - side);
    m_trailingBottomButton->move(picture.right() + 1 - inset - side, picture.bottom() + 1 - inset - side);
}

void ResultsImageComponentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A card without area has nothing to fit; a picture set before then is laid out by the first
    // real resize, from the primaryImage field.
    if (width() > 0 && height() > 0) updatePrimaryImageLayout(primaryImage);
}

bool ResultsImageComponentView::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the event from the button; whatever the hold does not take is delivered
    // as usual.
    if (watched == m_trailingBottomButton && holdTrailingButton(event)) return true;
    return QWidget::eventFilter(watched, event);
}

namespace {
bool isHoldKey(const QKeyEvent& key)
{
    // Enter on the numeric keypad carries the keypad modifier, so that one is masked out. With
    // Ctrl, Shift or Alt the key is not a hold.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}
} // namespace

// A pointer hold goes from None to Pointer and back on release, or through DraggedOut when the
// pointer leaves. A key hold goes from None to Key and back. Both may start from Toggled, and
// neither can start while the other is running.
bool ResultsImageComponentView::holdTrailingButton(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second of two quick presses as a double click instead of a press, so without
    // this case that press would not hold.
    case QEvent::MouseButtonDblClick:
        // The pointer's press and release are the hold's alone: the button never sees them, so
        // that its click is only ever a press that cannot hold (a screen reader's).
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        // A press during a key hold is swallowed and changes nothing, so the key stays in charge.
        if (m_hold != Hold::None && m_hold != Hold::Toggled) return true;
        m_hold = Hold::Pointer;
        // Must be taken before the before picture is shown, because the refit may move the button.
        // Card coordinates keep the area fixed while the button moves.
        m_holdArea = QRect(m_trailingBottomButton->mapTo(this, QPoint()), m_trailingBottomButton->size());
        m_trailingBottomButton->setDown(true);
        didTouchDownTrailingBottomButton();
        return true;
    case QEvent::MouseMove:
        // Uses the global position, since a position relative to the button would shift along with
        // it.
        if (m_hold == Hold::Pointer
            && !m_holdArea.contains(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition()).toPoint())) {
            // Moving back in does not resume the hold; a new press is needed.
            m_hold = Hold::DraggedOut;
            m_trailingBottomButton->setDown(false);
            didTouchDragOutsideTrailingButtonButton();
        }
        return false;
    case QEvent::MouseButtonRelease:
        // Wherever the pointer is now, the result comes back.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (m_hold == Hold::Pointer) {
            endHold();
        } else if (m_hold == Hold::DraggedOut) {
            // The result came back when the pointer left, so only the state is left to clear.
            m_hold = Hold::None;
        }
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Other keys, such as Tab, carry on to the button.
        if (!isHoldKey(*key)) return false;
        // A held key repeats; none of it goes on to the page under the button (a page opens the
        // preview on Space or Enter).
        if (key->isAutoRepeat()) return true;
        // A key pressed during a pointer hold is consumed without effect, and its release is
        // ignored as well because the state is not Key.
        if (event->type() == QEvent::KeyPress && (m_hold == Hold::None || m_hold == Hold::Toggled)) {
            m_hold = Hold::Key;
            m_trailingBottomButton->setDown(true);
            didTouchDownTrailingBottomButton();
        } else if (event->type() == QEvent::KeyRelease && m_hold == Hold::Key) {
            endHold();
        }
        return true;
    }
    case QEvent::FocusOut:
        // The release of a key goes wherever the focus went.
        if (m_hold == Hold::Key) endHold();
        return false;
    case QEvent::Hide:
        // A hidden button may never see the release, so every kind of hold ends here, the toggled
        // one included.
        if (m_hold != Hold::None) endHold();
        return false;
    default:
        return false;
    }
}

void ResultsImageComponentView::endHold()
{
    // Read before the state is cleared. After DraggedOut the result is already on show, so it is
    // not set again.
    const bool shown = m_hold == Hold::Pointer || m_hold == Hold::Key || m_hold == Hold::Toggled;
    m_hold = Hold::None;
    m_trailingBottomButton->setDown(false);
    // Also needed after a pointer or key hold, since either may have taken over from a toggle that
    // was still marked as on.
    Accessibility::setChecked(m_trailingBottomButton, false);
    if (shown) didTouchUpInsideTrailingBottomButton();
}

void ResultsImageComponentView::toggleComparison()
{
    // The second press ends the comparison, the first having set Toggled below.
    if (m_hold == Hold::Toggled) {
        endHold();
        return;
    }
    // A click that arrives during a pointer or key hold must not turn it into a toggle, or the
    // release would no longer end it.
    if (m_hold != Hold::None) return;
    m_hold = Hold::Toggled;
    Accessibility::setChecked(m_trailingBottomButton, true);
    didTouchDownTrailingBottomButton();
}

void ResultsImageComponentView::didTapLeadingBottomButton()
{
    if (auto* d = delegate.get()) d->resultsImageComponentViewDidTapLeadingButton(*this);
}

void ResultsImageComponentView::didTouchDownTrailingBottomButton()
{
    showPrimaryImage(originalImage);
}

void ResultsImageComponentView::didTouchUpInsideTrailingBottomButton()
{
    // Reads the field instead of a copy saved at the press, so a result replaced during the hold
    // is the one that appears.
    showPrimaryImage(primaryImage);
}

void ResultsImageComponentView::didTouchDragOutsideTrailingButtonButton()
{
    showPrimaryImage(primaryImage);
}

void ResultsImageComponentView::feedbackAction()
{
    if (auto* d = delegate.get()) d->resultsImageComponentViewDidTapFeedback(*this);
}

void ResultsImageComponentView::didTapPrimaryImageView()
{
    // The buttons are hidden for an explicit picture, but the tap recognizer stays attached, so
    // the tap has to be stopped here.
    if (isNsfw) return;
    if (auto* d = delegate.get()) d->resultsImageComponentViewDidTapImage(*this);
}

} // namespace ornivel
