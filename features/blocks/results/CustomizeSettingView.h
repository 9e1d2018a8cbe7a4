#pragma once

#include "features/blocks/results/CustomizeSettingViewDelegate.h"
#include "features/blocks/results/CustomizeableSettingData.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class Label;

// One row of the customise-result sheet: an icon and a name in a tappable container, and a reset
// button that the sheet shows on the latest customisation's row.
class CustomizeSettingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 56;

    explicit CustomizeSettingView(QWidget* parent = nullptr);

    WeakDelegate<CustomizeSettingViewDelegate> delegate;
    bool isResetHidden = true;
    QMap<CustomizeableSettingType, CustomizeableSettingData> SettingDataDict;
    std::optional<CustomizeableSettingType> settingType;

    Button* resetBtn() const { return m_resetBtn; }
    QWidget* containerView() const { return m_containerView; }
    Label* settingNameLabel() const { return m_settingNameLabel; }
    ImageView* settingIcon() const { return m_settingIcon; }

    void configure(CustomizeableSettingType type);
    // Shows or hides the reset button, keeping isResetHidden in step.
    void setResetHidden(bool hidden);
    void handleTap();
    void resetAction();

private:
    QWidget* m_containerView;
    Label* m_settingNameLabel;
    ImageView* m_settingIcon;
    Button* m_resetBtn;
};

} // namespace ornivel
