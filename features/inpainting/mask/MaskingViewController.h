#pragma once

#include "features/inpainting/mask/ZoomableMaskViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Slider.h"
#include "ui/dialogs/BaseViewController.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class MaskingViewControllerDelegate;
class Slider;
class ZoomableMaskView;

// The mask step of the photo lab: the cropped picture in a zoomable mask view, a brush and an
// eraser, the brush size, and "Apply", which hands the painted mask to the lab and finishes it.
// Without a delegate set, the lab's navigation controller is the delegate, and the picture and an
// earlier mask come from its output dataset.
class MaskingViewController : public BaseViewController, public ZoomableMaskViewDelegate {
    Q_OBJECT
public:
    static constexpr float kInitialSliderValue = 0.25f;

    MaskingViewController();

    MaskingViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(MaskingViewControllerDelegate* delegate) { m_delegate = delegate; }
    bool isDrawing = false;
    bool isDoneDrawing = false;
    std::optional<Image> inputImage;
    std::optional<Image> maskBitmap;

    ZoomableMaskView* zoomableMaskView();
    Slider* sizeSlider();
    Button* eraserBtn();
    Button* brushBtn();
    QWidget* mainView();
    ImageView* maskIconImageView();
    Button* applyButton() const { return m_applyButton; }

    virtual void setupNavigationBar();
    virtual void updateApplyState(const std::optional<Image>& mask);
    void didTapOnRightButton();
    void didTapOnBackButton();
    void brushAction();
    void eraserAction();
    void sizeSlide(float value);

    void maskDrawingStateChanged(bool isDrawing) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void adoptFlow();
    void styleButtons(Button* selected, Button* idle);

    MaskingViewControllerDelegate* m_delegate = nullptr;
    QPointer<ZoomableMaskView> m_zoomableMaskView;
    QPointer<Slider> m_sizeSlider;
    QPointer<Button> m_eraserBtn;
    QPointer<Button> m_brushBtn;
    QPointer<QWidget> m_mainView;
    QPointer<ImageView> m_maskIconImageView;
    QPointer<Button> m_applyButton;
    bool m_maskApplied = false;
};

} // namespace ornivel
