/*
 * Shows a first-use tip over a button after a short delay and keeps track of the overlay. A
 * request is either spent at once, for want of a tip text or picture, or goes pending until the
 * delayed step builds the overlay, marks the feature as spent and calls back. At most one overlay
 * is held, and it is removed with this object.
 */
#include "features/blocks/prompt/PromptBoxTip.h"

#include "data/config/TextualOnboardingStore.h"
#include "features/blocks/prompt/PromptTip.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Button.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"
#include "ui/tips/ListHeading.h"

namespace ornivel {

PromptBoxTip::~PromptBoxTip()
{
    remove();
}

void PromptBoxTip::show(const QString& featureId, Button* button, QObject* context, HighlightTextualOverlayViewDelegate* delegate,
                        std::function<void()> shown)
{
    const auto tip = PromptTip::forFeature(featureId);
    const Image picture = button->currentImage();
    if (!tip || picture.isNull()) {
        // Nothing to show it with: spent all the same.
        setTextualOnboardingFeature(featureId, false);
        // The callback runs on this path too, before show returns, so callers must be ready for it
        // at once.
        if (shown) shown();
        return;
    }
    m_pending = true;
    // The button may be deleted during the delay; the guarded pointer then turns null. The delayed
    // step also holds a bare "this", so the context must not outlive this object.
    const QPointer<Button> target(button);
    MainQueue::asyncAfter(HighlightTextualOverlay::kReportDelay, context,
                          [this, target, featureId, delegate, tip = *tip, picture, shown = std::move(shown)] {
        m_pending = false;
        // A button that is gone or hidden ends the request without spending the tip, so it can be
        // offered another time.
        if (!target || !target->isVisible()) return;
        HighlightOverlayContent* content = nullptr;
        if (tip.listItems.isEmpty())
            content = new LabelHeading(tip.heading, tip.info);
        else
            content = new ListHeading(tip.heading, tip.info, tip.listItems);
        auto* built = HighlightTextualOverlay::show(target, content, HighlightTextualOverlay::Options::promptButton(picture));
        if (!built) {
            // No overlay took the content, so its view is deleted here. The tip stays unspent.
            delete content->overlayView();
            return;
        }
        // The earlier overlay goes only once the new one exists, so a failed attempt leaves it
        // standing.
        remove();
        m_overlay = built;
        built->setDelegate(delegate);
        setTextualOnboardingFeature(featureId, false);
        if (shown) shown();
    });
}

void PromptBoxTip::remove()
{
    // Also covers an overlay that was already deleted elsewhere, as the guarded pointer is null by
    // then. Repeated calls do nothing.
    if (!m_overlay) return;
    // Hiding a focused widget would pass the focus on to the text, as if tabbed into.
    if (QWidget* focused = m_overlay->focusWidget(); focused && focused->hasFocus()) focused->clearFocus();
    if (m_overlay->hasFocus()) m_overlay->clearFocus();
    // The cast holds because m_overlay is only ever set from HighlightTextualOverlay::show.
    static_cast<HighlightTextualOverlay*>(m_overlay.data())->removeFromSuperview();
    m_overlay = nullptr;
}

} // namespace ornivel
