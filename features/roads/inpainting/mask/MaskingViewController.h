#pragma once

#include "features/roads/inpainting/mask/ZoomableMaskViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/photolab/MaskingStepConfigurable.h"
#include "ui/photolab/MaskingViewControllerDelegate.h"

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
// The lab sets the picture, an earlier mask and itself as the delegate; without them, the lab's
// navigation controller is the delegate and its output dataset gives the picture and mask.
class MaskingViewController : public BaseViewController, public ZoomableMaskViewDelegate, public MaskingStepConfigurable {
    Q_OBJECT
public:
    static constexpr float kInitialSliderValue = 0.25f;

    MaskingViewController();

    MaskingViewControllerDelegate* delegate() const { return m_delegate.get(); }
    // Held weakly.
    void setDelegate(MaskingViewControllerDelegate* delegate) override { m_delegate.reset(delegate); }
    void setInputImage(const std::optional<Image>& image) override { inputImage = image; }
    void setMaskBitmap(const std::optional<Image>& mask) override { maskBitmap = mask; }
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
    Button* applyButton() const;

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

    WeakDelegate<MaskingViewControllerDelegate> m_delegate;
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
