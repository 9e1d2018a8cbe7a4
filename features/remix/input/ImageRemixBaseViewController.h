#pragma once

#include "features/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/CollectionViewDataSource.h"
#include "platform/kit/CollectionViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class Button;
class CollectionView;
class IRSingleViewController;
class ScrollView;
struct Inspiration;

// The home of image remix: a scrolling page with the remix form at the top, the grid of
// inspirations below it and the community links. The tools screen pushes it; the home tab bar
// does not offer it.
class ImageRemixBaseViewController : public BaseViewController,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate,
                                     public InspirationDelegate,
                                     public InspirationCellDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("ImageRemixBaseViewController");
    static constexpr double kGridInset = 16;
    static constexpr double kGridSpacing = 12;

    ImageRemixBaseViewController();
    ~ImageRemixBaseViewController() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    QWidget* navigationBarContainerView() const { return m_navigationBarContainerView; }
    IRSingleViewController* remixInput() const { return m_input.get(); }
    CollectionView* inspirationCollectionView() const { return m_inspirationCollectionView; }

    // Puts the inspiration's prompt (empty without one) into the form and scrolls to the top;
    // the form's other settings stay.
    void tryInspiration(const Inspiration* inspiration);
    void tryInspiration(const std::optional<Inspiration>& inspiration) override { tryInspiration(inspiration ? &*inspiration : nullptr); }
    void tryInspiration(const Inspiration& inspiration) override { tryInspiration(&inspiration); }

    // The grid: two columns of 4:5 cards, read afresh from the remote list each time.
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;
    void openDiscord();
    void openInstagram();
    void didTapTutorialIcon();

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupViews();

    ScrollView* m_mainScrollView = nullptr;
    QWidget* m_navigationBarContainerView = nullptr;
    QWidget* m_content = nullptr;
    CollectionView* m_inspirationCollectionView = nullptr;
    std::shared_ptr<IRSingleViewController> m_input;
};

} // namespace ornivel
