#pragma once

#include "features/blocks/single_result/ImageResultEntry.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QPointer>

namespace ornivel {

class Button;
class CollectionView;
class ImageResultsViewControllerDelegate;
class ImageView;
class Label;

// The strip of result thumbnails under the single-image result card: one 62 x 62 cell per entry
// (placeholders flash), a dashed generate-more tile, and close, cancel and keep with the title
// "Results". It keeps no results of its own: the screen writes imageResults and reloads; every
// tap goes to the delegate. It owns only which cell carries the selection tick.
class ImageResultsViewController : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("ImageResultsViewController");
    static constexpr double kCellSide = 62;
    static constexpr double kSpacing = 5;
    static constexpr double kInactiveAlpha = 0.38;

    ImageResultsViewController();

    int selectedImageIndex = -1;
    QList<ImageResultEntry> imageResults;
    WeakDelegate<ImageResultsViewControllerDelegate> delegate;

    // The leading padding and the tile's width for a number of entries in a view this wide;
    // the padding is never below zero.
    static int leftPaddingWidth(int count, double viewWidth);
    static int generateMoreWidth(int count);

    CollectionView* collectionView();
    QWidget* leftPaddingView();
    Button* crossButton();
    ImageView* plusIcon();
    Button* cancelButton();
    Label* resultsLabel();
    QWidget* generateMoreContainerView();
    QWidget* generateMoreView();
    Button* generateMoreButton();
    Button* keepButton();

    // A control made active (alpha 1, taking taps) or inactive (alpha 0.38, none).
    static void setActive(QWidget* control, bool active);

    // Centres an item when the strip is wider than its view; an index out of range does nothing.
    void scrollToItem(int item, bool animated);
    void handleReload();
    void generateNew();
    void keepPressed();
    void cancelPressed();
    void close();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;
    virtual void setupCollectionView();
    virtual void setupViews();

private:
    void applyLayout(int count);
    void drawTile();

    QPointer<CollectionView> m_collectionView;
    QPointer<QWidget> m_leftPaddingView;
    QPointer<Button> m_crossButton;
    QPointer<ImageView> m_plusIcon;
    QPointer<Button> m_cancelButton;
    QPointer<Label> m_resultsLabel;
    QPointer<QWidget> m_generateMoreContainerView;
    QPointer<QWidget> m_generateMoreView;
    QPointer<Button> m_generateMoreButton;
    QPointer<Button> m_keepButton;
};

} // namespace ornivel
