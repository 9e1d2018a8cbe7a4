#pragma once

#include "data/records/SampleAsset.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/WeakDelegate.h"
#include "ui/samples/ImageCollectionViewCellDelegate.h"

#include <QPointer>
#include <QUrl>

#include <optional>

namespace ornivel {

class ImageView;

// A sample picture of a sample-assets home: the full picture under its dotted overlay. A tap on
// the overlay downloads the full picture through the home and hands it to the home.
class ImageCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "ImageCollectionViewCell";
    static constexpr double kCornerRadius = 8;

    explicit ImageCollectionViewCell(QWidget* parent = nullptr);

    ImageView* backgroundImageView() const;
    ImageView* dottedImageView() const;
    // Held weakly.
    void setDelegate(ImageCollectionViewCellDelegate* delegate) { m_delegate.reset(delegate); }
    ImageCollectionViewCellDelegate* delegate() const { return m_delegate.get(); }
    std::optional<SampleAsset> asset() const { return m_asset; }

    virtual void configure(const SampleAsset& asset);
    // Where the sample stands among those of its row, which a screen reader reads as its name.
    void setPlace(int index, int count);
    virtual void handleTap();

    QSize sizeHint() const override { return {160, 160}; }

protected:
    void prepareForReuse() override;

private:
    QPointer<ImageView> m_backgroundImageView;
    QPointer<ImageView> m_dottedImageView;
    WeakDelegate<ImageCollectionViewCellDelegate> m_delegate;
    std::optional<SampleAsset> m_asset;
};

} // namespace ornivel
