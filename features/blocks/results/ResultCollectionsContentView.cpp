/*
 * Lays out the result pages with the thumbnail row beneath them and can put a placeholder card
 * over the pages. A resize derives the height of the pages from the space available and places the
 * row from that height, while the size hint works the same sum backwards from a width.
 */
#include "features/blocks/results/ResultCollectionsContentView.h"

#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewPins.h"

#include <QResizeEvent>

#include <algorithm>

namespace ornivel {

ImageView* ResultCollectionsContentView::addPlaceholder()
{
    using Component = ResultCollectionsComponentViewController;
    auto* placeholder = new ImageView(this);
    placeholder->setObjectName(QStringLiteral("thumbnailImageView"));
    placeholder->setCornerRadius(Component::kPlaceholderCornerRadius);
    placeholder->setContentMode(ContentMode::ScaleAspectFill);
    // The pins refer to the pages, not to this view, so the pages field must be assigned before
    // this call.
    ViewPins& pins = ViewPins::of(placeholder);
    pins.pin(PinAttribute::Leading, Component::kPlaceholderSideInset, pages);
    pins.pin(PinAttribute::Trailing, -Component::kPlaceholderSideInset, pages);
    pins.pin(PinAttribute::Top, Component::kPlaceholderTopOffset, pages);
    pins.pin(PinAttribute::Bottom, Component::kPlaceholderBottomOffset, pages);
    // A child added to a parent already on screen stays hidden until it is shown explicitly.
    placeholder->show();
    placeholder->raise();
    return placeholder;
}

double ResultCollectionsContentView::pagesHeight(double width, double height)
{
    using Component = ResultCollectionsComponentViewController;
    const double wanted = std::max(0.0, width - Component::kPageHeightReduction);
    // The row's share comes off first, so in a short view the pages shrink while the row keeps its
    // height.
    const double room = height - Component::kRowTopSpacing - Component::kRowHeight;
    return std::max(0.0, std::min(wanted, room));
}

QSize ResultCollectionsContentView::sizeHint() const
{
    using Component = ResultCollectionsComponentViewController;
    // Before the first layout there is no width to work from, so 390 stands in.
    const int width = this->width() > 0 ? this->width() : 390;
    return QSize(width, int(width - Component::kPageHeightReduction + Component::kRowTopSpacing + Component::kRowHeight));
}

void ResultCollectionsContentView::resizeEvent(QResizeEvent* event)
{
    using Component = ResultCollectionsComponentViewController;
    QWidget::resizeEvent(event);
    const int h = int(pagesHeight(width(), height()));
    if (pages) pages->setGeometry(0, 0, width(), h);
    if (row) row->setGeometry(0, h + int(Component::kRowTopSpacing), width(), int(Component::kRowHeight));
}

} // namespace ornivel
