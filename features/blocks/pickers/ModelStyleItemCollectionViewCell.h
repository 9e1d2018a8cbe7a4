#pragma once

#include "features/blocks/pickers/ModelStyleItemCollectionViewCellDelegate.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>
#include <QUrl>

namespace ornivel {

class Button;
class ImageView;
class Label;

// A card of the pickers' grid: the thumbnail from the asset host, the name, a heart for
// favourites and a frame on the current choice. Every configuration sets all of them, so a
// reused card keeps nothing of its last item.
class ModelStyleItemCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("ModelStyleItemCollectionViewCell");
    static constexpr int kCardInset = 4;
    static constexpr double kCornerRadius = 12;

    explicit ModelStyleItemCollectionViewCell(QWidget* parent = nullptr);

    WeakDelegate<ModelStyleItemCollectionViewCellDelegate> delegate;

    QWidget* contentContainerView() const { return m_contentContainerView; }
    ImageView* itemBackgroundImageView() const { return m_itemBackgroundImageView; }
    Button* favouriteButton() const { return m_favouriteButton; }
    Label* titleLabel() const { return m_titleLabel; }
    QWidget* selectedView() const { return m_selectedView; }
    // The address the thumbnail was asked from; empty when none was usable.
    QUrl imageAddress() const { return m_imageAddress; }

    virtual void toggleFavourite();
    virtual void configure(const QString& imagePath, const QString& title, bool isSelected, bool isFavourite);

public slots:
    void didTapFavouriteButton();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_contentContainerView;
    ImageView* m_itemBackgroundImageView;
    QWidget* m_titleBand;
    Label* m_titleLabel;
    Button* m_favouriteButton;
    QWidget* m_selectedView;
    QUrl m_imageAddress;
};

} // namespace ornivel
