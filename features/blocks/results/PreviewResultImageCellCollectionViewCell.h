#pragma once

#include "features/blocks/results/PreviewResultImageCellCollectionViewCellDelegate.h"
#include "features/blocks/results/ResultsImageComponentViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/base/WeakDelegate.h"

#include <optional>

namespace ornivel {

class ResultsImageComponentView;

// One page of the result collections: a result card filling the cell. The card's taps go on to
// the cell's delegate with the cell.
class PreviewResultImageCellCollectionViewCell : public CollectionViewCell, public ResultsImageComponentViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "PreviewResultImageCellCollectionViewCell";

    explicit PreviewResultImageCellCollectionViewCell(QWidget* parent = nullptr);

    QWidget* contentContainerView() const { return m_contentContainerView; }
    ResultsImageComponentView* previewImageResultComponentView() const { return m_card; }
    WeakDelegate<PreviewResultImageCellCollectionViewCellDelegate> delegate;
    std::optional<IndexPath> currentIndexPath;

    // The before picture; the before/after button shows only with one.
    virtual void setOriginalImage(const std::optional<Image>& image);
    // A reused page starts blank, so that a page whose picture cannot be read shows nothing
    // rather than the picture of the page it last showed.
    void prepareForReuse() override;

    void resultsImageComponentViewDidTapImage(ResultsImageComponentView& view) override;
    void resultsImageComponentViewDidTapLeadingButton(ResultsImageComponentView& view) override;
    void resultsImageComponentViewDidTapFeedback(ResultsImageComponentView& view) override;

private:
    QWidget* m_contentContainerView;
    ResultsImageComponentView* m_card;
};

} // namespace ornivel
