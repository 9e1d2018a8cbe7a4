#include "platform/kit/accessible/AccessibleScreen.h"

#include "platform/kit/accessible/AccessibleText.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/PlainText.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/controllers/ViewController.h"

#include <QLabel>

namespace ornivel {

AccessibleScreen::AccessibleScreen(QWidget* widget) : QAccessibleWidget(widget) {}

// The texts on show inside that a screen gives as a dialog's message.
QStringList AccessibleScreen::messages() const
{
    QStringList texts;
    for (const QLabel* label : widget()->findChildren<QLabel*>())
        if (Accessibility::role(label) == Accessibility::Role::Message && label->isVisibleTo(widget()) && !label->text().isEmpty())
            texts << plainTextOf(label).simplified();
    return texts;
}

QString AccessibleScreen::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
        // A dialog's message is its description, unless it names the dialog (it has no title).
        const QStringList said = messages();
        return said.join(QLatin1Char(' ')) == text(QAccessible::Name) ? QString() : said.join(QLatin1Char(' '));
    }
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
    // The screen's own title or name, else those of the first screen found inside.
    QList<QWidget*> views{widget()};
    views += widget()->findChildren<QWidget*>();
    for (QWidget* view : views) {
        const ViewController* owner = ViewController::owning(view);
        if (!owner || owner->viewIfLoaded() != view) continue;
        if (!owner->title().isEmpty()) return owner->title();
        if (!view->accessibleName().isEmpty()) return view->accessibleName();
    }
    // A sheet without a title, and a screen inside one, read as its heading: the top-most text
    // on show.
    const auto insideSheet = [this] {
        for (const QWidget* w = widget(); w; w = w->parentWidget())
            if (qobject_cast<const PresentationLayer*>(w)) return true;
        return false;
    };
    if (role() == QAccessible::Dialog || insideSheet()) {
        // A hint faded out to nothing is on show nowhere; a heading still fading in names the
        // dialog only where nothing else can (a screen that fades its texts in as it opens), and
        // before the window's title. A dialog's message is its description.
        const QLabel* heading = nullptr;
        const QLabel* fading = nullptr;
        int top = 0;
        int fadingTop = 0;
        for (const QLabel* label : widget()->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(widget()) || AccessibleText::owningControl(label, widget()) ||
                Accessibility::role(label) == Accessibility::Role::Message)
                continue;
            const int y = label->mapTo(widget(), QPoint(0, 0)).y();
            if (!UserInteraction::isFadedOut(label)) {
                if (!heading || y < top) heading = label, top = y;
            } else if (!fading || y < fadingTop) {
                fading = label, fadingTop = y;
            }
        }
        if (!heading) heading = fading;
        // As the heading reads: by the name its screen gives it, else by its text.
        if (heading) return !heading->accessibleName().isEmpty() ? heading->accessibleName() : plainTextOf(heading).simplified();
        // A message alone, without a title, names its dialog.
        if (const QStringList said = messages(); !said.isEmpty()) return said.join(QLatin1Char(' '));
    }
    return widget()->window()->windowTitle();
}

QAccessible::State AccessibleScreen::state() const
{
    // A screen holds the keys for its controls; Tab stops on them, not on it.
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = widget()->hasFocus();
    return s;
}

QAccessible::Role AccessibleScreen::role() const
{
    if (Accessibility::role(widget()) == Accessibility::Role::Dialog) return QAccessible::Dialog;
    auto* layer = qobject_cast<const PresentationLayer*>(widget());
    return layer && layer->mode() != PresentationLayer::Mode::FullScreen ? QAccessible::Dialog : QAccessible::Pane;
}

} // namespace ornivel
