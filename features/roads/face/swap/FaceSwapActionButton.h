#pragma once

#include "platform/core/Image.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace ornivel {

class ImageView;
class Label;
class LayerView;
class SpinnerView;

// The swap button of the face-swap screen. Its look follows a state: disabled until there is a
// pair to swap, ready, busy with a spinner, or done. Hosts set currentState, then updateState().
class FaceSwapActionButton : public QWidget {
    Q_OBJECT
public:
    enum class FaceSwapActionState { loading, swapped, disabled, default_ };

    static constexpr double kDisabledAlpha = 0.38;
    static constexpr int kHeight = 52;

    explicit FaceSwapActionButton(QWidget* parent = nullptr);

    FaceSwapActionState currentState = FaceSwapActionState::default_;
    QString titleText = QStringLiteral("Swap Faces");
    bool isEnabled = true;
    bool showLoading = false;
    std::optional<Image> indicatorImage;

    LayerView* backgroundContainer() const { return m_backgroundContainer; }
    SpinnerView* animationView() const { return m_animationView; }
    ImageView* imageView() const { return m_imageView; }
    Label* titleLabel() const { return m_titleLabel; }

    virtual void applyDefaultColors();
    virtual void updateState();
    virtual void configure();
    virtual void updateIndicatorImage();

    QSize sizeHint() const override { return {358, kHeight}; }

private:
    void loadFromNib();
    void setEnabledLook(bool enabled);

    LayerView* m_backgroundContainer = nullptr;
    SpinnerView* m_animationView = nullptr;
    ImageView* m_imageView = nullptr;
    Label* m_titleLabel = nullptr;
};

} // namespace ornivel
