#pragma once

#include "platform/kit/base/Color.h"
#include "ui/tips/HighlightOverlayContent.h"

#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace ornivel {

class Label;

// A tip bubble's content: a heading (bold 16, "OnSurface") over a text (semi-bold 14,
// "OnSurfaceVariant1"), 16 from every edge, 10 apart. An absent or empty heading or text is
// hidden. The setters take effect on the next turn of the main queue.
class LabelHeading : public QWidget, public HighlightOverlayContent {
    Q_OBJECT
public:
    static constexpr double kInset = 16;
    static constexpr double kSpacing = 10;

    LabelHeading(const std::optional<QString>& heading, const std::optional<QString>& info, QWidget* parent = nullptr);

    QWidget* overlayView() override { return this; }

    void setHeading(const std::optional<QString>& heading);
    void setInfo(const std::optional<QString>& info);

    // The info text in another size and colour (the result screen's tips: 16, "OnSurface").
    void setInfoStyle(double fontSize, const Color& color);
    double infoLabelFontSize() const { return m_infoLabelFontSize; }
    Color infoLabelColor() const { return m_infoLabelColor; }

    Label* headingLabel() const { return m_headingLabel; }
    Label* infoLabel() const { return m_infoLabel; }

private:
    void setupViews();

    QVBoxLayout* m_stackView;
    Label* m_headingLabel;
    Label* m_infoLabel;
    double m_infoLabelFontSize = 14;
    Color m_infoLabelColor;
};

} // namespace ornivel
