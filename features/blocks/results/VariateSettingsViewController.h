#pragma once

#include "features/blocks/results/VariateSettingsViewControllerDelegate.h"
#include "features/blocks/results/VariationData.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class Label;
class Slider;
class TextView;
class VariateButtonView;

// The sheet that sets up one variation: the prompt, the negative prompt and how far the new
// picture may move from this one. Variate closes it and then tells the delegate; Cancel only
// closes it.
class VariateSettingsViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr float kSliderStartValue = 0.7f;
    static constexpr int kTextInsetVertical = 16;
    static constexpr int kTextInsetHorizontal = 10;

    // A large sheet with a grabber, starting from these settings; the caller presents it, animated.
    static std::shared_ptr<VariateSettingsViewController> instantiate(std::optional<VariationData> variationData,
                                                                      VariateSettingsViewControllerDelegate* delegate);

    VariateSettingsViewController();

    std::optional<VariationData> originalVariationData;
    WeakDelegate<VariateSettingsViewControllerDelegate> delegate;

    Slider* alterImageSlider();
    TextView* enterPromptTextView();
    TextView* negativePromptTextView();
    Label* sliderValueLabel();
    Label* cancelLabel();
    VariateButtonView* variateButtonView();

    // What the label shows for a slider value: truncated to hundredths in double precision, so a
    // float just under 0.7 reads "0.69".
    static QString sliderValueText(float value);
    // What is sent for a slider value: truncated to hundredths in float arithmetic (0.7 stays 0.7).
    static float alterationValue(float sliderValue);

    void configure(const std::optional<VariationData>& data);
    void updateSliderValueLabel();
    void didTapVariateButton();
    void didTapCancel();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void setupViews();

    QPointer<Slider> m_slider;
    QPointer<TextView> m_prompt;
    QPointer<TextView> m_negativePrompt;
    QPointer<Label> m_sliderValueLabel;
    QPointer<Label> m_cancelLabel;
    QPointer<VariateButtonView> m_variateButton;
};

} // namespace ornivel
