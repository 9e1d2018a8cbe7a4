#pragma once

#include "features/blocks/results/CollectionImageCellDelegate.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/WeakDelegate.h"

#include <optional>

namespace ornivel {

class Button;
class ImageView;
class LayerView;

// A thumbnail of the row under the result pages: the picture, a cross that deletes it, and a
// small icon that marks a variation or an image remix. The row sets the picture and the cross's
// visibility itself; the selected thumbnail carries the accent outline.
class CollectionImageCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "CollectionImageCell";
    static constexpr double kCornerRadius = 12;
    static constexpr double kCrossSide = 22;
    static constexpr double kIndicatorSide = 20;

    explicit CollectionImageCell(QWidget* parent = nullptr);

    ImageView* indicatorImageView() const { return m_indicatorImageView; }
    ImageView* mainImageView() const { return m_mainImageView; }
    Button* crossButton() const { return m_crossButton; }
    QWidget* selectedTickMarkView() const { return m_selectedTickMarkView; }
    QWidget* variationIndicationIconContainerView() const;
    WeakDelegate<CollectionImageCellDelegate> delegate;

    void didTapCrossButton();
    // true: changed by an image remix; false: a variation; none: neither (the icon is hidden and
    // keeps its last picture).
    void setIndicator(std::optional<bool> isImageRemix);

    void setSelected(bool selected) override;
    // A reused thumbnail starts blank: no picture, cross or icon of the item it showed before.
    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ImageView* m_mainImageView;
    QWidget* m_selectedTickMarkView;
    LayerView* m_indicatorContainer;
    ImageView* m_indicatorImageView;
    Button* m_crossButton;
};

} // namespace ornivel
