/*
 * Builds a sheet with an icon over three setting rows and turns taps on those rows into delegate
 * calls. loadView creates the widgets and viewDidLoad then fills them through setupViews, which
 * reads configuration and isRemixHidden, so both have to be set before the view loads. A tap
 * travels from a row through settingTapped or resetTapped to the delegate, which is also handed
 * the sheet itself. The look of the rows is settled at load, while settingTapped consults
 * configuration again on each tap.
 */
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"

#include "features/blocks/results/CustomizeSettingView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {
constexpr int kIconSize = 36;
} // namespace

CustomizeResultBottomSheetViewController::CustomizeResultBottomSheetViewController() : ViewController(QString::fromLatin1(kIdentifier)) {}

void CustomizeResultBottomSheetViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("customizeResultBottomSheetView"));
    // No heading under the icon: the sheet reads as the button that opens it.
    root->setAccessibleName(localized(QStringLiteral("Customise")));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_contentView = new QWidget(root);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(20, 28, 20, 20);
    outer->addWidget(m_contentView);
    // Takes up the spare height, so the icon and the rows stay together at the top of a taller
    // sheet.
    outer->addStretch();

    auto* column = new QVBoxLayout(m_contentView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_icon = new ImageView(m_contentView);
    m_icon->setObjectName(QStringLiteral("customizeResultIconImageView"));
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_icon->setContentMode(ContentMode::ScaleAspectFit);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    // Comes on top of the column spacing of 12, so the gap between the icon and the first row is
    // 20.
    column->addSpacing(8);
    m_upscale = new CustomizeSettingView(m_contentView);
    m_upscale->setObjectName(QStringLiteral("upscaleSettingView"));
    m_facefix = new CustomizeSettingView(m_contentView);
    m_facefix->setObjectName(QStringLiteral("facefixSettingView"));
    m_imageRemix = new CustomizeSettingView(m_contentView);
    m_imageRemix->setObjectName(QStringLiteral("imageRemixSettingView"));
    column->addWidget(m_upscale);
    column->addWidget(m_facefix);
    column->addWidget(m_imageRemix);
    setView(root);
}

void CustomizeResultBottomSheetViewController::viewDidLoad()
{
    setupViews();
}

// Calls view() first so that loadView has filled the pointer before it is returned; the accessors
// below do the same.
QWidget* CustomizeResultBottomSheetViewController::contentView()
{
    view();
    return m_contentView;
}

ImageView* CustomizeResultBottomSheetViewController::customizeResultIconImageView()
{
    view();
    return m_icon;
}

CustomizeSettingView* CustomizeResultBottomSheetViewController::upscaleSettingView()
{
    view();
    return m_upscale;
}

CustomizeSettingView* CustomizeResultBottomSheetViewController::facefixSettingView()
{
    view();
    return m_facefix;
}

CustomizeSettingView* CustomizeResultBottomSheetViewController::imageRemixSettingView()
{
    view();
    return m_imageRemix;
}

// The controller must be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise. The page-sheet style is set before the sheet controller is asked for, and without
// such a controller the presentation goes ahead with no detents or grabber set.
void CustomizeResultBottomSheetViewController::present(ViewController& presenter)
{
    setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (SheetPresentationController* sheet = sheetPresentationController()) {
        sheet->setDetents({SheetDetent::medium()});
        sheet->setPrefersGrabberVisible(true);
    }
    presenter.present(std::static_pointer_cast<ViewController>(shared_from_this()), true);
}

void CustomizeResultBottomSheetViewController::setupViews()
{
    m_icon->setImage(ImageAssets::named(QStringLiteral("Magicwand")));
    m_icon->setRenderingMode(ImageRenderingMode::Template);
    m_icon->setTintColor(UIColor::aspectDark());
    // Can run before the rows get their types, because configure changes a row's type, text and
    // icon but neither its opacity nor its reset button.
    configureSettingViews();
    m_imageRemix->delegate.reset(this);
    m_imageRemix->configure(CustomizeableSettingType::ImageRemix);
    // A hidden widget takes no room in a Qt layout, so leaving out this last row leaves no gap.
    m_imageRemix->setVisible(!isRemixHidden);
    m_facefix->configure(CustomizeableSettingType::FaceFix);
    m_facefix->delegate.reset(this);
    m_upscale->configure(CustomizeableSettingType::Upscale);
    m_upscale->delegate.reset(this);
}

// Null is the answer for a value outside the enum, so callers test the row before using it.
CustomizeSettingView* CustomizeResultBottomSheetViewController::rowFor(ResultCustomizationType type)
{
    switch (type) {
    case ResultCustomizationType::upscale: return m_upscale;
    case ResultCustomizationType::facefix: return m_facefix;
    case ResultCustomizationType::imageRemix: return m_imageRemix;
    }
    return nullptr;
}

// Without a configuration the rows keep their initial state: full opacity and no reset button.
void CustomizeResultBottomSheetViewController::configureSettingViews()
{
    if (!configuration) return;
    dimOtherSettingViews(configuration->showResetOn);
    if (configuration->showResetOn)
        if (CustomizeSettingView* row = rowFor(*configuration->showResetOn)) row->setResetHidden(false);
}

// Reads configuration unchecked, so it may run only once that is set. An empty except differs from
// every type, and then all applied rows are dimmed. With upscale and face fix applied and except
// set to face fix, upscale drops to 0.5 while face fix stays at full opacity.
void CustomizeResultBottomSheetViewController::dimOtherSettingViews(std::optional<ResultCustomizationType> except)
{
    const std::pair<bool, ResultCustomizationType> applied[] = {
        {configuration->isUpscaleApplied, ResultCustomizationType::upscale},
        {configuration->isFacefixApplied, ResultCustomizationType::facefix},
        {configuration->isImageRemixApplied, ResultCustomizationType::imageRemix},
    };
    for (const auto& [isApplied, type] : applied)
        if (isApplied && type != except)
            if (CustomizeSettingView* row = rowFor(type)) ViewAlpha::setAlpha(row, kDimmedAlpha);
}

// Dereferences configuration, so the caller has to rule out an empty one first, as settingTapped
// does.
bool CustomizeResultBottomSheetViewController::isApplied(CustomizeableSettingType type) const
{
    switch (type) {
    case CustomizeableSettingType::FaceFix: return configuration->isFacefixApplied;
    case CustomizeableSettingType::Upscale: return configuration->isUpscaleApplied;
    case CustomizeableSettingType::ImageRemix: return configuration->isImageRemixApplied;
    }
    return false;
}

void CustomizeResultBottomSheetViewController::settingTapped(CustomizeableSettingType type)
{
    // The order matters: isApplied may be asked only after the configuration is known to exist. A
    // row that kept full opacity because it offers the reset still ignores this tap, since its
    // customisation is applied.
    if (!configuration || isApplied(type)) return;
    if (auto* owner = delegate.get()) owner->applyCustomization(type, *this);
}

// Needs no check against configuration, as the reset button is revealed only on the row that
// showResetOn names. With the delegate gone the tap is dropped.
void CustomizeResultBottomSheetViewController::resetTapped(CustomizeableSettingType type)
{
    if (auto* owner = delegate.get()) owner->resetCustomization(type, *this);
}

} // namespace ornivel
