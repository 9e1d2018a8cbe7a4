/*
 * Lays out a heading, a text and a table by hand, with no Qt layout, and acts as the table's data
 * source and delegate. The table's height is fixed at construction from the number of items, and
 * the height reported to the parent is the sum of the same parts that resizeEvent() places. The
 * two calculations must therefore change together, or the content is cut off or leaves a gap.
 */
#include "ui/tips/ListHeading.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/lists/TableView.h"
#include "ui/style/TextStyling.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/tips/ListHeadingCell.h"

#include <QFontMetrics>

namespace ornivel {

namespace {
// Registration and dequeuing must use the same identifier, hence one constant.
const QString kCell = QStringLiteral("Cell");
}

ListHeading::ListHeading(const QString& heading, const QString& info, const QList<QMap<QString, QString>>& listItems,
                         QWidget* parent)
    : QWidget(parent)
    , m_headingLabel(new Label(heading, this))
    , m_infoLabel(new Label(this))
    , m_tableView(new TableView(this))
    , m_listItems(listItems)
    , m_totalTableViewHeight(int(listItems.size()) * kSingleRowHeight)
{
    setObjectName(QStringLiteral("listHeading"));
    m_headingLabel->setObjectName(QStringLiteral("headingLabel"));
    m_headingLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_headingLabel->setFont(Typography::font(FontFace::Bold, 16));

    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setNumberOfLines(0);
    m_infoLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_infoLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_infoLabel->setText(info);
    setLineSpacing(m_infoLabel, 5);
    m_infoLabel->setHidden(info.isEmpty());

    m_tableView->setObjectName(QStringLiteral("listHeadingTable"));
    setupViews();
}

void ListHeading::setupViews()
{
    m_tableView->registerCell<ListHeadingCell>(kCell);
    m_tableView->setRowHeight(kSingleRowHeight);
    m_tableView->setBackgroundColor(Color(Qt::transparent));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

int ListHeading::labelHeight(const Label* label, int width) const
{
    // isHidden() is true only for a label that was itself hidden, while isVisible() would also be
    // false before the bubble is on screen and would make every early measurement zero.
    if (label->isHidden()) return 0;
    return label->hasHeightForWidth() ? label->heightForWidth(width) : label->sizeHint().height();
}

int ListHeading::heightForWidth(int width) const
{
    // With a width of 358 the labels get 318. A heading 20 high, a text 40 high and three items
    // give 20 + 20 + 10 + 40 + 10 + 90 + 10 = 200. A hidden text counts as 0 but keeps the spacing
    // on both sides of it.
    const int inner = qMax(0, width - 2 * kInset);
    return kInset + labelHeight(m_headingLabel, inner) + kSpacing + labelHeight(m_infoLabel, inner) + kSpacing +
           m_totalTableViewHeight + kSpacing;
}

QSize ListHeading::sizeHint() const
{
    const int width = 358;
    return {width, heightForWidth(width)};
}

void ListHeading::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Below a width of 40 the insets would leave a negative width, so it stops at 0.
    const int inner = qMax(0, width() - 2 * kInset);
    const int headingHeight = labelHeight(m_headingLabel, inner);
    m_headingLabel->setGeometry(kInset, kInset, inner, headingHeight);
    const int infoTop = kInset + headingHeight + kSpacing;
    const int infoHeight = labelHeight(m_infoLabel, inner);
    m_infoLabel->setGeometry(kInset, infoTop, inner, infoHeight);
    const int tableTop = infoTop + infoHeight + kSpacing;
    // The table starts at the left edge rather than at the inset because its cells bring their own
    // padding. In the 200-high example above it runs from 100 to 190, which leaves the last 10 as
    // the bottom margin.
    m_tableView->setGeometry(0, tableTop, width() + kTableOverhang, m_totalTableViewHeight);
}

int ListHeading::numberOfItems(CollectionView&, int)
{
    return int(m_listItems.size());
}

CollectionViewCell* ListHeading::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = static_cast<TableView&>(view).dequeueReusableCell<ListHeadingCell>(kCell, path);
    if (!cell) return nullptr;
    const int row = path.item;
    // value() returns an empty map for a row outside the list, which gives an empty name and the
    // default icon instead of a failed access.
    const QMap<QString, QString>& item = m_listItems.value(row);
    cell->setBackgroundColor(Color(Qt::transparent));
    cell->nameLabel()->setText(item.value(QStringLiteral("name")));
    // The default stands in only for a missing "icon" key; an icon stored as an empty string is
    // looked up as it is.
    cell->iconView()->setImage(ImageAssets::named(item.value(QStringLiteral("icon"), kDefaultIcon)));
    Diagnostics::log(QStringLiteral("cellForRowAt"), QStringLiteral("Configuring cell for row %1").arg(row));
    return cell;
}

} // namespace ornivel
