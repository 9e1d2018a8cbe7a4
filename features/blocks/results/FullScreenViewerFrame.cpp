#include "features/blocks/results/FullScreenViewerFrame.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageAssets.h"
#include "platform/kit/LayerView.h"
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
    frame.closeButton = new Button(root);
    frame.closeButton->setObjectName(QStringLiteral("closeBtn"));
    frame.closeButton->setAccessibleName(QStringLiteral("Close"));
    frame.closeButton->setImage(ImageAssets::named(QStringLiteral("cross")));
    frame.closeButton->setImageRenderingMode(ImageRenderingMode::Template);
    frame.closeButton->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    frame.closeButton->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    frame.closeButton->setCursor(Qt::PointingHandCursor);
    bar->addWidget(frame.closeButton);
    bar->addStretch();
    frame.layout->addLayout(bar);
    return frame;
}

} // namespace ornivel
