#pragma once

#include "platform/kit/base/Color.h"

#include <QWidget>

#include <optional>

namespace ornivel {
class ImageView;
class Label;

// The large call to action at the bottom of the input screens. A plain view, not a button: the
// host adds its tap recognizer and switches it between the enabled and the disabled look.
class GenerateButtonView : public QWidget {
    Q_OBJECT
public:
    enum class ButtonType { generate, upload, generateAi };

    static constexpr double kHeight = 56;
    static constexpr double kStyledCornerRadius = 16;
    static constexpr double kDisabledAlpha = 0.38;

    explicit GenerateButtonView(QWidget* parent = nullptr);

    ButtonType buttonType() const { return m_buttonType; }
    void setButtonType(ButtonType type) { m_buttonType = type; }
    // The enabled state as the host last recorded it; the view reads it only when it is made.
    // (QWidget::isEnabled is Qt's own and stays untouched.)
    bool isEnabledRecorded() const { return m_isEnabled; }
    void setEnabledRecorded(bool enabled) { m_isEnabled = enabled; }

    QWidget* containerView() const { return m_containerView; }
    ImageView* iconImageView() const { return m_iconImageView; }
    Label* generateLabel() const { return m_generateLabel; }

    virtual void configureForButtonType();
    virtual void applyUploadStyle();
    virtual void applyGenerateAiStyle();
    virtual void disable();
    virtual void enable();

    QSize sizeHint() const override { return {358, int(kHeight)}; }

private:
    void loadContent();
    void setContainerBackground(const Color& color);
    void showStyledIcon(const QString& asset, const std::optional<Color>& tint);

    ButtonType m_buttonType = ButtonType::generate;
    bool m_isEnabled = true;
    QWidget* m_containerView = nullptr;
    ImageView* m_iconImageView = nullptr;
    Label* m_generateLabel = nullptr;
};

} // namespace ornivel
