#pragma once

#include "features/prompt/inspirations/InspirationDelegates.h"
#include "platform/kit/CollectionViewDataSource.h"
#include "platform/kit/CollectionViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"

#include <memory>

namespace ornivel {

class CollectionView;
class IPSingleViewController;
class ScrollView;

// The start page of inpainting: a scrolling page with the inpainting form at the top, the strip of
// inspirations (all of them, only the page scrolls) and the community links. The home tab bar
// drops it; it opens by its identifier.
class InpaintingBaseViewController : public BaseViewController,
                                     public InspirationDelegate,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Home");
    static inline const QString kIdentifier = QStringLiteral("InpaintingBaseViewController");

    InpaintingBaseViewController();
    ~InpaintingBaseViewController() override;

    ScrollView* mainScrollView() const { return m_mainScrollView; }
    QWidget* navigationBarContainerView() const { return m_navigationBarContainerView; }
    IPSingleViewController* inpaintingInput() const { return m_input.get(); }
    CollectionView* inspirationCollectionView() const { return m_inspirationCollectionView; }

    // Puts a prompt into the form (an inspiration tried) and scrolls to the top; only the prompt
    // is taken over.
    void tryPrompt(const QString& prompt);
    void openDiscord();
    void openInstagram();

    // The strip: every inspiration of the remote list, read anew on each call.
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    void didSelectItem(CollectionView& collection, const IndexPath& path) override;
    // Only the prompt of the inspiration is taken over.
    void tryInspiration(const std::optional<Inspiration>& inspiration) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void setupViews();

    ScrollView* m_mainScrollView = nullptr;
    QWidget* m_navigationBarContainerView = nullptr;
    QWidget* m_content = nullptr;
    CollectionView* m_inspirationCollectionView = nullptr;
    std::shared_ptr<IPSingleViewController> m_input;
};

} // namespace ornivel
