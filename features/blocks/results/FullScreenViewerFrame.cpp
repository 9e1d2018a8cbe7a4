/*
 * Builds the shell shared by full-screen viewers and hands back raw pointers into it. The root is
 * created without a parent, so the caller has to take it over; content then goes into the returned
 * layout, under the bar.
 */
#include "features/blocks/results/FullScreenViewerFrame.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/controls/CloseIconButton.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

FullScreenViewerFrame FullScreenViewerFrame::make(const QString& rootName)
{
    FullScreenViewerFrame frame;
    auto* root = new LayerView;
    root->setObjectName(rootName);
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    frame.root = root;
    frame.layout = new QVBoxLayout(root);
    frame.layout->setContentsMargins(0, 8, 0, 16);
    frame.layout->setSpacing(12);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 0, 12, 0);
    frame.closeButton = new CloseIconButton(root, {.icon = QStringLiteral("cross"), .side = kCloseButtonSize});
    frame.closeButton->setObjectName(QStringLiteral("closeBtn"));
    bar->addWidget(frame.closeButton);
    // Takes the spare width, which holds the button at the leading edge.
    bar->addStretch();
    frame.layout->addLayout(bar);
    return frame;
}

} // namespace ornivel
