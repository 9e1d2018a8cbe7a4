#pragma once

#include "platform/core/Image.h"
#include "platform/kit/controllers/ViewController.h"

#include <QImage>
#include <QPointer>

#include <optional>

namespace ornivel {

class Button;
class ZoomableImageView;

// One picture full screen, zoomable, with a close button. Opened by identifier from the "Main"
// storyboard; the opener sets the picture (also as the QImage property "image") and pushes it.
class FullScreenImageViewController : public ViewController {
    Q_OBJECT
    Q_PROPERTY(QImage image READ bitmap WRITE setBitmap)
public:
    static constexpr const char* kStoryboard = "Main";
    static constexpr const char* kIdentifier = "FullScreenImageViewController";

    FullScreenImageViewController();

    std::optional<Image> image;
    QImage bitmap() const { return image ? image->oriented() : QImage(); }
    void setBitmap(const QImage& bitmap);

    ZoomableImageView* zoomView();
    Button* closeButton();
    void closeBtn();
    // Escape closes the preview, as its close button does.
    bool handleBackKey() override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QPointer<ZoomableImageView> m_zoomView;
    QPointer<Button> m_closeButton;
};

} // namespace ornivel
