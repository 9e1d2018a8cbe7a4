#pragma once

#include "data/records/FeatureType.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace ornivel {

class FeatureNotAvailableLabelView;
class HomeViewModel;
class Label;
class SettingHeaderView;
class SliderWithLabel;

// The body of the guidance-scale and steps controls: the title row, a float slider with its
// whole-number value beside it, and the not-available note. Each control decides what a move
// means and whom it tells.
class SettingSliderView : public QWidget {
    Q_OBJECT
public:
    SliderWithLabel* stepsBar() const { return m_stepsBar; }
    Label* maxStepsLabel() const { return m_maxStepsLabel; }
    SettingHeaderView* header() const { return m_header; }
    FeatureNotAvailableLabelView* featureNotAvailableView() const { return m_featureNotAvailableView; }

    bool isPinned() const;
    bool isPinHidden() const;
    void setPinHidden(bool hidden);
    bool showingFromTTIBaseViewModel() const;
    void setShowingFromTTIBaseViewModel(bool fromInput);
    void setupInfoButton();
    void setHomeViewModel(std::shared_ptr<HomeViewModel> home);

    FeatureType featureType = FeatureType::textToImage;

    // The model supports the setting: the slider takes touches and is opaque, the note hidden.
    bool isEnabled() const { return m_isEnabled; }
    void setEnabledFlag(bool enabled) { m_isEnabled = enabled; }
    void updateEnabledState();

    bool isUpdated() const { return m_isUpdated; }

protected:
    SettingSliderView(const QString& title, const QString& featureId, float minimum, float maximum, QWidget* parent);

    HomeViewModel& home() const;
    void showValue(float value);
    virtual void stepsUpdate(float value) = 0;
    virtual void pinDidChange(bool pinned) = 0;

    bool m_isUpdated = false;

private:
    SettingHeaderView* m_header;
    SliderWithLabel* m_stepsBar;
    Label* m_maxStepsLabel;
    FeatureNotAvailableLabelView* m_featureNotAvailableView;
    bool m_isEnabled = true;
};

} // namespace ornivel
