/*
 * Shows one picture in a zoomable view with a close button, and leaves by popping itself off the
 * navigation stack. The picture may be set before or after the view loads: setBitmap stores it and
 * updates an existing zoom view, and viewDidLoad applies what was stored earlier.
 */
#include "features/blocks/results/FullScreenImageViewController.h"

#include "features/blocks/results/FullScreenViewerFrame.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/ZoomableImageView.h"

#include <QVBoxLayout>

namespace ornivel {

FullScreenImageViewController::FullScreenImageViewController() : ViewController(QString::fromLatin1(kIdentifier)) {}

void FullScreenImageViewController::setBitmap(const QImage& bitmap)
{
    // A null bitmap is stored as no image, which clears the zoom view to a blank Image.
    image = bitmap.isNull() ? std::nullopt : std::optional<Image>(Image(bitmap));
    if (m_zoomView) m_zoomView->setImage(image.value_or(Image()));
}

void FullScreenImageViewController::loadView()
{
    const FullScreenViewerFrame frame = FullScreenViewerFrame::make(QStringLiteral("fullScreenImageView"));
    m_closeButton = frame.closeButton;
    connect(m_closeButton, &Button::clicked, this, [this] { closeBtn(); });
    m_zoomView = new ZoomableImageView(frame.root);
    m_zoomView->setObjectName(QStringLiteral("zoomView"));
    frame.layout->addWidget(m_zoomView, 1);
    setView(frame.root);
}

void FullScreenImageViewController::viewDidLoad()
{
    m_zoomView->setImage(image.value_or(Image()));
    // The second argument is false, so the bar disappears without animation.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

ZoomableImageView* FullScreenImageViewController::zoomView()
{
    view();
    return m_zoomView;
}

Button* FullScreenImageViewController::closeButton()
{
    view();
    return m_closeButton;
}

// Reports the key as handled in either case, so a press during a dismissal is swallowed and does
// not start a pop as well.
bool FullScreenImageViewController::handleBackKey()
{
    if (!isBeingDismissed()) closeBtn();
    return true;
}

// Shared by the close button and the back key; outside a navigation controller it does nothing.
void FullScreenImageViewController::closeBtn()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

} // namespace ornivel
