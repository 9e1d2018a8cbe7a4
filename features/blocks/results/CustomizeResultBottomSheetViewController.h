#pragma once

#include "features/blocks/results/CustomizeResultBottomSheetViewControllerDelegate.h"
#include "features/blocks/results/CustomizeSettingViewDelegate.h"
#include "features/blocks/results/ResultCustomizationType.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class CustomizeSettingView;
class ImageView;

// The sheet of customisations of one result (upscale, face fix, image remix). Rows of applied
// customisations are dimmed and ignore taps; the latest one's row offers a reset. The sheet only
// reports the choice; the result screen does the work and dismisses it.
// Opened from the "CustomizeResult" storyboard; the opener sets configuration, delegate and
// isRemixHidden before calling present(from).
class CustomizeResultBottomSheetViewController : public ViewController, public CustomizeSettingViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kStoryboard = "CustomizeResult";
    static constexpr const char* kIdentifier = "CustomizeResultBottomSheetViewController";
    static constexpr double kDimmedAlpha = 0.5;

    struct Configuration {
        bool isUpscaleApplied = false;
        bool isFacefixApplied = false;
        bool isImageRemixApplied = false;
        std::optional<ResultCustomizationType> showResetOn;
        bool operator==(const Configuration&) const = default;
    };

    CustomizeResultBottomSheetViewController();

    bool isRemixHidden = false;
    WeakDelegate<CustomizeResultBottomSheetViewControllerDelegate> delegate;
    std::optional<Configuration> configuration;

    QWidget* contentView();
    ImageView* customizeResultIconImageView();
    CustomizeSettingView* upscaleSettingView();
    CustomizeSettingView* facefixSettingView();
    CustomizeSettingView* imageRemixSettingView();

    // A medium sheet with a grabber, presented by presenter, animated.
    void present(ViewController& presenter);

    void settingTapped(CustomizeableSettingType type) override;
    void resetTapped(CustomizeableSettingType type) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void setupViews();
    void configureSettingViews();
    void dimOtherSettingViews(std::optional<ResultCustomizationType> except);
    bool isApplied(CustomizeableSettingType type) const;
    CustomizeSettingView* rowFor(ResultCustomizationType type);

    QPointer<QWidget> m_contentView;
    QPointer<ImageView> m_icon;
    QPointer<CustomizeSettingView> m_upscale;
    QPointer<CustomizeSettingView> m_facefix;
    QPointer<CustomizeSettingView> m_imageRemix;
};

} // namespace ornivel
