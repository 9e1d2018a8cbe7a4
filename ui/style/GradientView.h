#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/LayerView.h"

#include <QList>

#include <memory>

namespace ornivel {

// A view painted by a gradient layer at the bottom of its layer, which follows the view's size:
// the view's bounds, or, when enlarged, a percentage of them, optionally centred on the view.
class GradientView : public LayerView {
    Q_OBJECT
public:
    // The sweep of the gradient's locations the view keeps ready; nothing starts it.
    struct LocationsAnimation {
        QList<double> from{0, 0, 0.4};
        QList<double> to{0.6, 1, 1};
        double duration = 1.2;
        bool repeatsForever = true;
    };

    GradientView(const QList<Color>& colors, const QList<double>& locations, QWidget* parent = nullptr);

    std::shared_ptr<GradientLayer> gradient() const { return m_gradient; }
    const LocationsAnimation& gradientAnimation() const { return m_gradientAnimation; }

    bool shouldSetEnlargedFrame = false;
    double xPos = 0;
    double yPos = 0;
    double heightIncrementPercent = 0;
    double widthIncrementPercent = 0;
    bool shouldCenterGradient = false;

    // Sets the gradient's frame from the bounds and the fields above.
    void updateGradientFrame();
    // The gradient frame for bounds of that size.
    QRectF gradientFrame(const QSizeF& bounds) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<GradientLayer> m_gradient;
    LocationsAnimation m_gradientAnimation;
};

} // namespace ornivel
