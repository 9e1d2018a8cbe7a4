/*
 * Shows a message over a view and lets it remove itself. showToast() builds the label as a child
 * of the view, attaches a placer that keeps it in position, and chains two fades, the second
 * waiting for the first. Nothing is shared between calls, so each toast runs on its own and toasts
 * in one view may overlap.
 */
#include "ui/controls/Toast.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/WrappedLabelView.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ornivel {

namespace {
// Keeps a toast in its place when its view changes size.
class ToastPlacer : public QObject {
public:
    // The toast owns its placer, so both go together, and Qt drops the event filter when the
    // placer is destroyed.
    ToastPlacer(WrappedLabelView* toast, QWidget* view) : QObject(toast), m_toast(toast)
    {
        view->installEventFilter(this);
        place(view);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) place(static_cast<QWidget*>(watched));
        // The view still gets its event; the placer just listens.
        return false;
    }

private:
    void place(QWidget* view)
    {
        if (!m_toast) return;
        const int maxWidth = std::max(0, view->width() - 2 * Toast::kSideInset);
        const int width = std::min(m_toast->sizeHint().width(), maxWidth);
        // The height is asked for after the width is limited, because a narrower toast may wrap
        // onto more lines.
        const int height = m_toast->hasHeightForWidth() ? m_toast->heightForWidth(width) : m_toast->sizeHint().height();
        m_toast->setGeometry(Toast::frameFor(QSize(width, height), view->size()));
    }

    QPointer<WrappedLabelView> m_toast;
};
} // namespace

QRect Toast::frameFor(const QSize& toastSize, const QSize& viewSize)
{
    // A view 320 wide leaves at most 296. For a toast of 200 by 40 in a view of 320 by 480 the
    // result is x 60 and y 480 - 20 - 40 = 420.
    const int width = std::min(toastSize.width(), std::max(0, viewSize.width() - 2 * kSideInset));
    const int x = (viewSize.width() - width) / 2;
    const int y = viewSize.height() - kBottomInset - toastSize.height();
    return QRect(x, y, width, toastSize.height());
}

// Returns null without a view. The toast deletes itself when its time is over, so a caller that
// keeps the result needs a guarded pointer.
WrappedLabelView* Toast::showToast(QWidget* view, const QString& message, const Color& textColor, const QFont& font,
                                   const Color& backgroundColor, double duration)
{
    if (!view) return nullptr;
    auto* toast = new WrappedLabelView(message, font, textColor, backgroundColor, 1.0, 10, view);
    toast->setObjectName(QStringLiteral("toast"));
    // The focus stays where it is: a toast is a notice, read by its text as it shows.
    Accessibility::setRole(toast, Accessibility::Role::Notification);
    toast->label()->setAlignment(Qt::AlignCenter);
    toast->setPadding(8);
    toast->setHorizontalPadding(4);
    // Made transparent before it is shown, so it doesn't flash at full strength ahead of the fade.
    ViewAlpha::setAlpha(toast, 0);
    new ToastPlacer(toast, view);
    toast->show();
    toast->raise();
    QPointer<WrappedLabelView> guard(toast);
    ViewAnimations::animateAlpha(toast, 1.0, kFadeInDuration, 0, [guard, duration](bool) {
        if (!guard) return;
        // The duration serves as the delay of the second fade, with negative values taken as zero:
        // 2 s gives about 0.3 + 2 + 0.2 = 2.5 s in all.
        ViewAnimations::animateAlpha(guard, 0.0, kFadeOutDuration, std::max(0.0, duration), [guard](bool) {
            if (!guard) return;
            guard->hide();
            // Deletion waits for the event loop, since this runs inside a callback of the toast's
            // own animation.
            guard->deleteLater();
        });
    });
    return toast;
}

} // namespace ornivel
