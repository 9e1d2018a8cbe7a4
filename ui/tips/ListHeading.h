#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/TableViewDelegate.h"
#include "ui/tips/HighlightOverlayContent.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

namespace ornivel {

class Label;
class TableView;

// A tip bubble's content with a short list: a heading (bold 16, one line), a text (semi-bold 14,
// 5 points between lines) and one 30-point row per item, each an icon and a name. An item's
// "name" is its text and "icon" the name of its image ("historyPlain" when absent).
class ListHeading : public QWidget, public HighlightOverlayContent, public CollectionViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSingleRowHeight = 30;
    static constexpr int kInset = 20;
    static constexpr int kSpacing = 10;
    static constexpr int kTableOverhang = 10; // the table runs this far past the trailing edge
    static inline const QString kDefaultIcon = QStringLiteral("historyPlain");

    ListHeading(const QString& heading, const QString& info, const QList<QMap<QString, QString>>& listItems,
                QWidget* parent = nullptr);

    QWidget* overlayView() override { return this; }

    int singleRowHeight() const { return kSingleRowHeight; }
    int totalTableViewHeight() const { return m_totalTableViewHeight; }
    const QList<QMap<QString, QString>>& listItems() const { return m_listItems; }
    Label* headingLabel() const { return m_headingLabel; }
    Label* infoLabel() const { return m_infoLabel; }
    TableView* tableView() const { return m_tableView; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<double> heightForRow(TableView&, const IndexPath&) override { return kSingleRowHeight; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupViews();
    int labelHeight(const Label* label, int width) const;

    Label* m_headingLabel;
    Label* m_infoLabel;
    TableView* m_tableView;
    QList<QMap<QString, QString>> m_listItems;
    int m_totalTableViewHeight = 0;
};

} // namespace ornivel
