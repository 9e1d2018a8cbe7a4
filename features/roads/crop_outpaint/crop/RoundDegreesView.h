#pragma once

#include "platform/kit/base/Color.h"

#include <QFont>
#include <QSizeF>
#include <QWidget>

#include <optional>

namespace ornivel {

// A round degree scale: small ticks every 2 degrees, big ticks every 10 and a number label at each
// big tick. Redraws whenever a property changes. paintScale() draws it into any painter, which is
// how the rotating dial shows it turned.
class RoundDegreesView : public QWidget {
    Q_OBJECT
public:
    // The label text's look; absent means the platform's defaults.
    struct TextAttributes {
        Color foreground;
        std::optional<QFont> font;
    };

    explicit RoundDegreesView(QWidget* parent = nullptr);

    QSizeF smallDashSize() const { return m_smallSize; }
    void setSmallDashSize(const QSizeF& size) { m_smallSize = size; update(); }
    Color smallDashColor() const { return m_smallColor; }
    void setSmallDashColor(const Color& color) { m_smallColor = color; update(); }
    bool smallDashRound() const { return m_smallRound; }
    void setSmallDashRound(bool round) { m_smallRound = round; update(); }
    QSizeF bigDashSize() const { return m_bigSize; }
    void setBigDashSize(const QSizeF& size) { m_bigSize = size; update(); }
    Color bigDashColor() const { return m_bigColor; }
    void setBigDashColor(const Color& color) { m_bigColor = color; update(); }
    bool bigDashRound() const { return m_bigRound; }
    void setBigDashRound(bool round) { m_bigRound = round; update(); }
    bool textShow() const { return m_textShow; }
    void setTextShow(bool show) { m_textShow = show; update(); }
    const std::optional<TextAttributes>& textAttributes() const { return m_textAttributes; }
    void setTextAttributes(std::optional<TextAttributes> attributes) { m_textAttributes = std::move(attributes); update(); }
    double textRotate() const { return m_textRotate; }
    void setTextRotate(double degrees) { m_textRotate = degrees; update(); }
    bool clockwise() const { return m_clockwise; }
    void setClockwise(bool clockwise) { m_clockwise = clockwise; update(); }
    bool mirror() const { return m_mirror; }
    void setMirror(bool mirror) { m_mirror = mirror; update(); }
    double rotate() const { return m_rotate; }
    void setRotate(double degrees) { m_rotate = degrees; update(); }

    // Draws the scale centred in bounds.
    void paintScale(QPainter& painter, const QRectF& bounds) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF m_smallSize{2, 2};
    Color m_smallColor = QColor(Qt::gray);
    bool m_smallRound = false;
    QSizeF m_bigSize{2, 6};
    Color m_bigColor = QColor(Qt::black);
    bool m_bigRound = false;
    bool m_textShow = true;
    std::optional<TextAttributes> m_textAttributes;
    double m_textRotate = 0;
    bool m_clockwise = true;
    bool m_mirror = false;
    double m_rotate = 0;
};

} // namespace ornivel
