#pragma once

#include "data/records/CNMode.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"

#include <QHash>

#include <optional>

namespace ornivel {

class Button;
class CollectionView;
class PageControl;

// The paged introduction of the three control modes, one card each, from the shared
// ControlNetData; it opens on the card of selectedMode.
class ControlnetIntroViewController : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("Main");
    static inline const QString kIdentifier = QStringLiteral("ControlnetIntroViewController");
    static constexpr double kInitialScrollDelay = 0.1;

    ControlnetIntroViewController();

    std::optional<CNMode> selectedMode;
    const QHash<CNMode, int> modeIndex{{CNMode::scribble, 0}, {CNMode::depth, 1}, {CNMode::openpose, 2}};

    PageControl* pageControl() const { return m_pageControl; }
    CollectionView* modeCollectionView() const { return m_modeCollectionView; }
    Button* closeButton() const { return m_closeButton; }

    // The page of the current offset; none while the list has no width.
    std::optional<int> currentPage() const;
    void pageChnaged(int page);
    void close();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    std::optional<double> minimumLineSpacing(CollectionView&, int) override { return 0; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void scrolled();

    PageControl* m_pageControl = nullptr;
    CollectionView* m_modeCollectionView = nullptr;
    Button* m_closeButton = nullptr;
};

} // namespace ornivel
