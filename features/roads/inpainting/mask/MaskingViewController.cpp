/*
 * Lets the user paint a mask over a picture and hands it back to the photo lab flow. The picture
 * and any earlier mask are taken from the flow's output dataset, either on appearing or at layout,
 * and pushed into the zoomable mask view. Brush, eraser and slider act on that view, which reports
 * the start and end of drawing through maskDrawingStateChanged. Apply writes the painted mask into
 * the same dataset and finishes the flow, but only when something is painted and no stroke is in
 * progress.
 */
#include "features/roads/inpainting/mask/MaskingViewController.h"

#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/views/Slider.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/photolab/MaskingViewControllerDelegate.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

MaskingViewController::MaskingViewController() : BaseViewController(QStringLiteral("MaskingViewController")) {}

// Builds the widget tree under one root, which owns the widgets through Qt parenting. Colours of
// the tool buttons are left to styleButtons, which viewWillAppear calls.
void MaskingViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("maskingView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(16, 8, 16, 24);
    layout->setSpacing(16);

    m_mainView = new QWidget(root);
    m_mainView->setObjectName(QStringLiteral("mainView"));
    m_mainView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* mainLayout = new QVBoxLayout(m_mainView);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_zoomableMaskView = new ZoomableMaskView(m_mainView);
    mainLayout->addWidget(m_zoomableMaskView);
    layout->addWidget(m_mainView, 1);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(12);
    m_maskIconImageView = new ImageView(ImageAssets::named(QStringLiteral("maskIcon")), root);
    m_maskIconImageView->setObjectName(QStringLiteral("maskIconImageView"));
    m_maskIconImageView->setFixedSize(24, 24);
    sizeRow->addWidget(m_maskIconImageView);
    m_sizeSlider = new Slider(root);
    m_sizeSlider->setObjectName(QStringLiteral("sizeSlider"));
    m_sizeSlider->setAccessibleName(localized(QStringLiteral("Brush size")));
    // The slider gives a fraction that sizeSlide multiplies by 100, so pen widths run from 5 to
    // 100. The lower bound keeps the pen from reaching zero width.
    m_sizeSlider->setRange(0.05f, 1.0f);
    m_sizeSlider->setValue(kInitialSliderValue);
    m_sizeSlider->setMinimumTrackTintColor(UIColor::orNeutral(UIColor::primary()));
    m_sizeSlider->setMaximumTrackTintColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    m_sizeSlider->setFixedHeight(32);
    sizeRow->addWidget(m_sizeSlider, 1);
    layout->addLayout(sizeRow);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(12);
    // Captures root by value, so each button gets its parent at creation. The radius of 22 is half
    // the height of 44, which gives fully rounded ends.
    auto makeTool = [root](const QString& name, const QString& title, const QString& image) {
        auto* button = new Button(localized(title), root);
        button->setObjectName(name);
        button->setImage(ImageAssets::named(image));
        button->setImageRenderingMode(ImageRenderingMode::Template);
        button->setImagePadding(8);
        button->setFont(Typography::font(FontFace::SemiBold, 15));
        button->setCornerRadius(22);
        button->setFixedHeight(44);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_brushBtn = makeTool(QStringLiteral("brushBtn"), QStringLiteral("Brush"), QStringLiteral("brush"));
    m_eraserBtn = makeTool(QStringLiteral("eraserBtn"), QStringLiteral("Eraser"), QStringLiteral("eraser"));
    tools->addWidget(m_brushBtn, 1);
    tools->addWidget(m_eraserBtn, 1);
    layout->addLayout(tools);

    connect(m_brushBtn, &Button::clicked, this, [this] { brushAction(); });
    connect(m_eraserBtn, &Button::clicked, this, [this] { eraserAction(); });
    // Connected after setValue, so setting the starting value does not call sizeSlide.
    connect(m_sizeSlider, &Slider::valueChanged, this, [this](float value) { sizeSlide(value); });
    setView(root);
}

// The comma operator calls view() first and discards its result, so the view is loaded before the
// member is read. The accessors below do the same; reading the members directly would give null
// before loadView.
ZoomableMaskView* MaskingViewController::zoomableMaskView() { return view(), m_zoomableMaskView.data(); }
Slider* MaskingViewController::sizeSlider() { return view(), m_sizeSlider.data(); }
Button* MaskingViewController::eraserBtn() { return view(), m_eraserBtn.data(); }
Button* MaskingViewController::brushBtn() { return view(), m_brushBtn.data(); }
QWidget* MaskingViewController::mainView() { return view(), m_mainView.data(); }
ImageView* MaskingViewController::maskIconImageView() { return view(), m_maskIconImageView.data(); }

void MaskingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupNavigationBar();
    m_maskIconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_maskIconImageView->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    // Makes this controller the receiver of the mask view's drawing state changes.
    m_zoomableMaskView->delegate.reset(this);
}

// Finds the flow and takes its picture once. A delegate, picture or mask that was set beforehand
// is kept, and a picture already present also stops the mask from being taken. It is called from
// both appearance and layout, so a navigation controller that was not yet available gets a second
// chance.
void MaskingViewController::adoptFlow()
{
    if (!m_delegate) m_delegate.reset(dynamic_cast<MaskingViewControllerDelegate*>(navigationController()));
    if (!m_delegate || inputImage) return;
    const ImageDataset& output = m_delegate->outputImageDataset();
    // The crop is preferred; the original serves only when there is no crop.
    inputImage = output.cropped ? output.cropped : output.original;
    if (!maskBitmap) maskBitmap = output.mask;
}

void MaskingViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    adoptFlow();
    if (NavigationController* navigation = navigationController()) {
        navigation->navigationBar()->setBackgroundColor(Color(Qt::transparent));
        navigation->setNavigationBarHidden(false, animated);
    }
    // The brush is shown as selected on each appearance.
    styleButtons(m_brushBtn, m_eraserBtn);
}

void MaskingViewController::viewDidLayoutSubviews()
{
    BaseViewController::viewDidLayoutSubviews();
    adoptFlow();
    // The picture is passed on in every layout pass, while the mask has its own one-time guard
    // below.
    m_zoomableMaskView->setInputImage(inputImage);
    // The mask handed in is put in once: a later layout pass must not wipe the user's strokes.
    if (maskBitmap && !m_maskApplied && !m_zoomableMaskView->drawView()->frameSize().isEmpty()) {
        m_zoomableMaskView->drawView()->setImage(maskBitmap);
        // Set only once the mask has been placed. While the draw view still has an empty frame the
        // flag stays false, and a later layout pass tries again.
        m_maskApplied = true;
    }
    // Lets a restored mask light up Apply before the user has drawn anything.
    updateApplyState(m_zoomableMaskView->drawView()->image());
}

void MaskingViewController::setupNavigationBar()
{
    m_applyButton = new Button(localized(QStringLiteral("Apply")));
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    m_applyButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_applyButton->setTitleColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    m_applyButton->setBackgroundColor(Color(Qt::transparent));
    m_applyButton->setCursor(Qt::PointingHandCursor);
    connect(m_applyButton, &Button::clicked, this, [this] { didTapOnRightButton(); });
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(m_applyButton));
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Mask")), navigationController(),
                                                 [this] { didTapOnBackButton(); });
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    // The custom item on the left takes over from the standard back button, so that leaving goes
    // through didTapOnBackButton.
    navigationItem()->setHidesBackButton(true);
}

void MaskingViewController::updateApplyState(const std::optional<Image>& mask)
{
    // A mask that exists but has nothing painted counts as not done, so erasing everything turns
    // Apply back to its muted colour. Only the colour changes; the button stays clickable and
    // didTapOnRightButton does the blocking.
    isDoneDrawing = mask && !ImageHelpers::isEmptyMask(*mask);
    if (m_applyButton)
        m_applyButton->setTitleColor(UIColor::orNeutral(isDoneDrawing ? UIColor::primary() : UIColor::onSurfaceVariant2()));
}

void MaskingViewController::didTapOnRightButton()
{
    const std::optional<Image> mask = m_zoomableMaskView->paintedMask();
    // A tap is ignored without a mask, with an empty one, in the middle of a stroke, or when no
    // flow was found to receive the result.
    if (!mask || !isDoneDrawing || isDrawing || !m_delegate) return;
    // The mask must be stored before finishPhotoLab, since the flow is told to finish with this
    // dataset.
    m_delegate->outputImageDataset().mask = mask;
    m_delegate->finishPhotoLab();
}

void MaskingViewController::didTapOnBackButton()
{
    isDoneDrawing = false;
    NavigationController* navigation = navigationController();
    if (!navigation) return;
    // A flow opened with an input dataset is dismissed as a whole; otherwise back returns to the
    // previous screen on the stack.
    if (m_delegate && m_delegate->inputImageDataset()) navigation->dismiss(true);
    else navigation->popViewController(true);
}

// The argument order carries the meaning: the first button gets the selected look and state, the
// second loses them. Passing both keeps exactly one tool selected.
void MaskingViewController::styleButtons(Button* selected, Button* idle)
{
    selected->setTintColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    selected->setTitleColor(UIColor::orNeutral(UIColor::onSurfaceHighest()));
    selected->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHighest()));
    selected->setSelected(true);
    idle->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    idle->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    idle->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerMedium()));
    idle->setSelected(false);
}

void MaskingViewController::brushAction()
{
    styleButtons(m_brushBtn, m_eraserBtn);
    m_zoomableMaskView->setPenMode(ZqvLinePenModeBrush);
}

void MaskingViewController::eraserAction()
{
    styleButtons(m_eraserBtn, m_brushBtn);
    m_zoomableMaskView->setPenMode(ZqvLinePenModeEraser);
}

void MaskingViewController::sizeSlide(float value)
{
    // The conversion drops the fraction, so a slider value of 0.255 gives a width of 25. Clamping
    // at zero comes first because a negative float cannot be converted to unsigned meaningfully.
    m_zoomableMaskView->setPenWidth(unsigned(std::max(0.0f, value * 100)));
}

void MaskingViewController::maskDrawingStateChanged(bool drawing)
{
    // The flag blocks Apply during a stroke. The mask is examined only when the stroke ends, which
    // avoids checking it for emptiness while drawing.
    isDrawing = drawing;
    if (!drawing) updateApplyState(m_zoomableMaskView->drawView()->image());
}

// Unlike the accessors above, this does not load the view, so the button is available only after
// setupNavigationBar has run.
Button* MaskingViewController::applyButton() const
{
    return m_applyButton;
}

} // namespace ornivel
