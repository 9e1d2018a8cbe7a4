/*
 * Declares a table row that also implements the data source and delegate interfaces for a
 * collection, so one object serves both as the row and as the source of the cards inside it.
 * TutorialsViewController dequeues the row by its reuse identifier, fills it through configure,
 * and then shows or hides the see-all label and the strip through their accessors.
 */
#pragma once

#include "data/records/Tutorials.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/TableViewCell.h"

#include <QList>

namespace ornivel {

class CollectionView;
class Label;

// One feature's tutorials: its name and description, a see-all label that opens them as a grid,
// and a horizontal strip of video cards, each opening the video screen at that video.
class TutorialTableViewCell : public TableViewCell, public CollectionViewDataSource, public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TutorialTableViewCell");
    static constexpr double kCardWidth = 160;
    static constexpr double kStripHeight = 220;
    // TutorialsViewController answers with this for each row that shows a group, so the height
    // does not follow the length of the description.
    static constexpr double kHeight = 330;

    explicit TutorialTableViewCell(QWidget* parent = nullptr);

    // The controller uses this label and the strip without a null check, so both must exist once
    // the constructor is done.
    Label* seeAllBtnLabel() const { return m_seeAllBtnLabel; }
    CollectionView* tutorialVideosCollectionView() const { return m_tutorialVideosCollectionView; }
    Label* featureDescription() const { return m_featureDescription; }
    Label* featureName() const { return m_featureName; }
    QList<Tutorials> tutorials;

    void seeAllTapped();
    void configure(const QString& name, const QString& description, const QList<Tutorials>& list);

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& collection, const IndexPath&) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

private:
    void setupCollectionView();

    Label* m_featureName = nullptr;
    Label* m_featureDescription = nullptr;
    Label* m_seeAllBtnLabel = nullptr;
    CollectionView* m_tutorialVideosCollectionView = nullptr;
};

} // namespace ornivel
