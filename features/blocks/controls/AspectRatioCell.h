#pragma once

#include "data/records/AspectRatioData.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QSizeF>

#include <optional>

namespace ornivel {

class Label;

// One aspect ratio of the strip: its text over a small shape of that ratio.
class AspectRatioCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr double kShortSide = 10;
    static constexpr double kMissingSide = 512;
    static inline const QString kReuseIdentifier = QStringLiteral("AspectRatioCell");

    explicit AspectRatioCell(QWidget* parent = nullptr);

    // The shape of an entry: the shorter side 10, a missing dimension counting as 512.
    static QSizeF shapeSize(const AspectRatioData& entry);

    void configure(const AspectRatioData& entry);
    void applySelectedStyle();
    void applyDeselectedStyle();

    std::optional<QString> aspect() const { return m_aspect; }
    QSizeF shape() const { return m_shape; }
    QWidget* backView() const { return m_backView; }
    QWidget* aspectView() const { return m_aspectView; }
    Label* aspectName() const { return m_aspectName; }
    bool isShowingSelected() const { return m_selectedStyle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeShape();

    std::optional<QString> m_aspect;
    QSizeF m_shape{kShortSide, kShortSide};
    QWidget* m_backView;
    QWidget* m_aspectView;
    Label* m_aspectName;
    bool m_selectedStyle = false;
};

} // namespace ornivel
