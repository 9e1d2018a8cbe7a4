/*
 * Covers a view with a dark, tagged child widget and disables the view until hide is called. No
 * pointer is kept here: find recognises the overlay by its tag, and as a child it is deleted with
 * the view if that goes first. Call show and hide in pairs, since show adds an overlay each time
 * and hide removes one.
 */
#include "ui/style/LoaderOverlay.h"

#include "platform/kit/views/ActivityIndicator.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewPins.h"
#include "ui/style/ViewLayout.h"

#include <QWidget>

namespace ornivel {

namespace {
const char* const kTagProperty = "ornivel.viewTag";
}

int LoaderOverlay::tag(const QWidget* view)
{
    // A property that was never set reads as an invalid QVariant, whose toInt is 0, so an untagged
    // view gives the same answer as a null one.
    return view ? view->property(kTagProperty).toInt() : 0;
}

void LoaderOverlay::setTag(QWidget* view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

QWidget* LoaderOverlay::show(QWidget* view)
{
    auto* overlay = new QWidget(view);
    setTag(overlay, loaderOverlayTag);
    overlay->setObjectName(QStringLiteral("loaderOverlay"));
    overlay->setAttribute(Qt::WA_StyledBackground);
    overlay->setStyleSheet(QStringLiteral("background-color: black;"));
    overlay->setGeometry(view->rect());
    pinToSuperview(overlay);
    ViewAlpha::setAlpha(overlay, 0.8);

    auto* indicator = new ActivityIndicator(ActivityIndicator::Style::Large, overlay);
    indicator->setHidesWhenStopped(true);
    indicator->setColor(QColor(0, 122, 255)); // the system blue
    constrainSize(indicator, kIndicatorSide, kIndicatorSide);
    centerInSuperview(indicator);
    indicator->startAnimating();

    overlay->show();
    overlay->raise();
    // Input stops at the view: neither it nor anything inside it gets mouse or keys.
    view->setEnabled(false);
    return overlay;
}

QWidget* LoaderOverlay::find(const QWidget* view)
{
    if (!view) return nullptr;
    // The search stays with direct children, so that the overlay of a nested view is not taken for
    // this view's own.
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (tag(child) == loaderOverlayTag) return child;
    return nullptr;
}

bool LoaderOverlay::hide(QWidget* view)
{
    QWidget* overlay = find(view);
    if (!overlay) return false;
    // A direct delete takes the overlay and its indicator out of the view at once; with
    // deleteLater, a find right after this would still return it.
    delete overlay;
    view->setEnabled(true);
    return true;
}

} // namespace ornivel
