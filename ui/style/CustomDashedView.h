#pragma once

#include "platform/kit/base/Color.h"
#include "platform/kit/layers/ShapeLayer.h"

#include <QWidget>

#include <memory>

namespace ornivel {

// A view outlined by a dashed border that follows its bounds. Every layout pass (a resize, or a
// change of a dash property) replaces the border layer, so the view holds one at a time.
class CustomDashedView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(double dashWidth READ dashWidth WRITE setDashWidth)
    Q_PROPERTY(double dashLength READ dashLength WRITE setDashLength)
    Q_PROPERTY(double betweenDashesSpace READ betweenDashesSpace WRITE setBetweenDashesSpace)
public:
    explicit CustomDashedView(QWidget* parent = nullptr);

    double cornerRadius() const { return m_cornerRadius; }
    // Also rounds the view's layer, which clips its content exactly when the radius is above 0.
    void setCornerRadius(double radius);
    double dashWidth() const { return m_dashWidth; }
    void setDashWidth(double width);
    Color dashColor() const { return m_dashColor; }
    void setDashColor(const Color& color);
    double dashLength() const { return m_dashLength; }
    void setDashLength(double length);
    double betweenDashesSpace() const { return m_betweenDashesSpace; }
    void setBetweenDashesSpace(double space);

    std::shared_ptr<ShapeLayer> dashBorder() const { return m_dashBorder; }

    // Puts a new border in place of the old one.
    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_cornerRadius = 0;
    double m_dashWidth = 0;
    Color m_dashColor = Color(QColor(0, 0, 0, 0));
    double m_dashLength = 0;
    double m_betweenDashesSpace = 0;
    std::shared_ptr<ShapeLayer> m_dashBorder;
};

} // namespace ornivel
