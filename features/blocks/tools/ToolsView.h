#pragma once

#include "data/records/Tool.h"
#include "features/blocks/tools/ToolDestination.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ornivel {

class Button;
class CollectionView;
class ViewController;

// The strip of highlighted tools on the text-to-image home: the catalogue's tools marked for the
// home screen, read once when the strip is made, as small cards. A tap opens the tool's screen on
// the navigation stack of the screen that holds the strip; "See all" selects the tools tab.
class ToolsView : public QWidget, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr double kSideInset = 16;

    explicit ToolsView(QWidget* parent = nullptr);

    const QList<Tool>& highlightedTools() const { return m_highlightedTools; }
    CollectionView* toolsCollectionView() const;
    Button* seeAllButton() const;

    virtual void loadHighlightedTools();
    virtual void showAllTools();
    virtual void openTool(ToolDestination destination, const Tool& tool);
    void seeAllAction() { showAllTools(); }
    void playCenteredToolAnimation();

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;
    void scrollViewWillBeginDragging(ScrollModel&) override;
    void scrollViewDidEndDragging(ScrollModel&, bool willDecelerate) override;

private:
    void commonInit();
    void setupCollectionView();
    // The first view controller up the responder chain from the strip.
    ViewController* host() const;

    QList<Tool> m_highlightedTools;
    QPointer<CollectionView> m_toolsCollectionView;
    QPointer<Button> m_seeAllButton;
};

} // namespace ornivel
