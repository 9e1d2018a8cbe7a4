/*
 * Places the title and the close button by hand from the view's current size. Centring and
 * releasing only change a stored number and lay out again. A resize lays out with the number as it
 * stands, so the chosen position survives it.
 */
#include "features/blocks/prompt/history/PromptHistoryHeadingCrossComponentView.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

namespace ornivel {

PromptHistoryHeadingCrossComponentView::PromptHistoryHeadingCrossComponentView(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    m_heading = new Label(localized(QStringLiteral("Prompt history")), this);
    m_heading->setObjectName(QStringLiteral("headingLabel"));
    m_heading->setFont(Typography::font(FontFace::SemiBold, 18));
    m_heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));

    m_crossButton = new CloseIconButton(this, {.icon = QStringLiteral("cross")});
    m_crossButton->setObjectName(QStringLiteral("crossButton"));
}

void PromptHistoryHeadingCrossComponentView::centreHeading()
{
    m_centerPriority = kCentredPriority;
    layoutHeading();
}

void PromptHistoryHeadingCrossComponentView::releaseHeading()
{
    m_centerPriority = kReleasedPriority;
    layoutHeading();
}

void PromptHistoryHeadingCrossComponentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeading();
}

void PromptHistoryHeadingCrossComponentView::layoutHeading()
{
    // The size hint is read on each pass, so the frame follows the title's current text and font.
    const QSize title = m_heading->sizeHint();
    const int y = (height() - title.height()) / 2;
    // At 750 the title is centred and at 250 it starts at the inset: in a width of 400, a title
    // 120 wide stands at 140 or at 20.
    const int x = m_centerPriority > 500 ? (width() - title.width()) / 2 : kSideInset;
    m_heading->setGeometry(x, y, title.width(), title.height());
    m_crossButton->move(width() - kSideInset - m_crossButton->width(), (height() - m_crossButton->height()) / 2);
}

} // namespace ornivel
