/*
 * Declares the bottom panel of the outpaint screen, which serves both as data source and as
 * delegate for a collection view of ratios. The screen makes the panel, sets itself as delegate,
 * fills aspectRatios and selectedAspectRatioIndex, and then calls reloadData(). Choices and taps
 * travel back through the delegate interface, while the screen pushes edited prompt text into the
 * prompt box.
 */
#pragma once

#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QPointer>

namespace ornivel {

class AspectRatioSelectionViewControllerDelegate;
class Button;
class CollectionView;
class PromptCustomTextView;

// The outpaint screen's bottom panel: the canvas ratios in a row, the prompt for the new area as
// a read-only box (it is edited on its own sheet), the advanced settings and "Generate".
class AspectRatioSelectionViewController : public ViewController, public CollectionViewDataSource,
                                           public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Outpaint");
    static inline const QString kIdentifier = QStringLiteral("AspectRatioSelectionViewController");
    static constexpr double kItemSide = 56;
    static constexpr double kSpacing = 8;
    static inline const QString kPlaceholder = QStringLiteral("Type prompt for expanded area (optional)");

    AspectRatioSelectionViewController();
    ~AspectRatioSelectionViewController() override;

    QList<OrnivelUncropAspectRatio> aspectRatios;
    // Index into aspectRatios, so it has no meaning until that list is filled. In the list the
    // outpaint screen supplies, 0 is the picture's own ratio and 1 the free one.
    int selectedAspectRatioIndex = 1;
    AspectRatioSelectionViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AspectRatioSelectionViewControllerDelegate* delegate) { m_delegate.reset(delegate); }

    QWidget* topContainerView();
    CollectionView* collectionView();
    // The outpaint screen disables this button while its notice about an unextended canvas shows,
    // and checks the returned pointer for null first.
    Button* generateButton();
    Button* advanceSettingsButton();
    PromptCustomTextView* promptCustomTextView();
    void reloadData();

    // Actions.
    void didTapPromptTextViewContainer();
    void advanceSettingsTapped();
    void generateTapped();
    void selectAspectRatio(int row);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    WeakDelegate<AspectRatioSelectionViewControllerDelegate> m_delegate;
    // A QPointer does not own its widget and turns null when the widget is destroyed, so test
    // these before use.
    QPointer<QWidget> m_topContainer;
    QPointer<CollectionView> m_collection;
    QPointer<Button> m_generate;
    QPointer<Button> m_advance;
    QPointer<Button> m_promptTap;
    PromptCustomTextView* m_prompt = nullptr;
};

} // namespace ornivel
