/*
 * Declares the strip's picture cell. It also fixes the strip's measurements: InspirationView uses
 * kWidth and kHeight as the item size and kHeight as its own collection view's height, so changing
 * them resizes both.
 */
#pragma once

#include "data/records/Inspiration.h"
#include "platform/kit/lists/CollectionViewCell.h"

namespace ornivel {

class ImageView;
class LayerView;

// One picture of the home's inspiration strip.
class InspirationSmallCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("InspirationSmallCell");
    static constexpr double kWidth = 112;
    static constexpr double kHeight = 150;

    explicit InspirationSmallCell(QWidget* parent = nullptr);

    ImageView* imageView() const { return m_imageView; }
    LayerView* blurView() const { return m_blurView; }

    // Call after dequeuing; prepareForReuse has no part in setting the text.
    virtual void configure(const Inspiration& inspiration);
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* m_imageView;
    LayerView* m_blurView;
};

} // namespace ornivel
