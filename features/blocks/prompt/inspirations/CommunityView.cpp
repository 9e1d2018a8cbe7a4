/*
 * Shows a title above a sideways-scrolling strip of community cards. The view keeps no list of its
 * own: the count, the cells and the strip's visibility each call communities(), which asks the
 * remote config use case again. A change in that config shows once reload() is called, which
 * refreshes the cards and hides the whole view when the list is empty. What a card displays is
 * decided by one configurer shared by all instances.
 */
#include "features/blocks/prompt/inspirations/CommunityView.h"

#include "data/config/GetCommunitiesUsecase.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Nib.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {
// A function-local static is made on first use, so the configurer can be installed before any
// strip exists. It starts as an empty function, which is why cellForItem() tests it before
// calling.
CommunityView::CellConfigurer& configurer()
{
    static CommunityView::CellConfigurer configure;
    return configure;
}
} // namespace

void CommunityView::setCellConfigurer(CellConfigurer configure) { configurer() = std::move(configure); }

CommunityView::CommunityView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("communityView"));
    commonInit();
}

QList<Community> CommunityView::communities()
{
    // A reader that is not set and a read that yields nothing both become an empty list, which
    // reload() turns into a hidden strip.
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getCommunties;
    return reader ? reader->execute().value_or(QList<Community>()) : QList<Community>();
}

void CommunityView::commonInit()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(10);
    auto* title = new Label(localized(QStringLiteral("Join our community")), this);
    title->setObjectName(QStringLiteral("communityTitleLabel"));
    title->setFont(Typography::font(FontFace::SemiBold, 18));
    title->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    title->setContentsMargins(16, 0, 16, 0);
    title->setNumberOfLines(0);
    column->addWidget(title);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(12);
    m_communityCollectionView = new CollectionView(std::move(layout), this);
    m_communityCollectionView->setObjectName(QStringLiteral("communityCollectionView"));
    m_communityCollectionView->setAccessibleName(title->text());
    // Ties the visible title to the strip for assistive technology, along with the accessible name
    // above.
    Accessibility::setLabelFor(title, m_communityCollectionView);
    // The strip is exactly one card high, matching the height sizeForItem() returns, so it holds a
    // single row that scrolls sideways.
    m_communityCollectionView->setFixedHeight(int(kItemHeight));
    column->addWidget(m_communityCollectionView);
    setupCollectionView();
}

void CommunityView::setupCollectionView()
{
    // Delegate, data source and cell maker are in place before the reload at the end, which makes
    // the table ask for all three.
    m_communityCollectionView->setDelegate(this);
    m_communityCollectionView->setDataSource(this);
    m_communityCollectionView->registerCell(kCellNib, [] {
        // The app's card when its nib is registered, else a plain cell.
        QWidget* made = Nib::contains(kCellNib) ? Nib(kCellNib).instantiate() : nullptr;
        if (auto* cell = qobject_cast<CollectionViewCell*>(made)) return cell;
        // The cast gives null both when there was no widget and when the nib's root is not a cell.
        // Deleting null does nothing; a widget of the wrong kind is freed here rather than leaked.
        delete made;
        return new CollectionViewCell;
    });
    reload();
}

void CommunityView::reload()
{
    m_communityCollectionView->reloadData();
    setVisible(!communities().isEmpty());
}

int CommunityView::numberOfItems(CollectionView&, int) { return int(communities().size()); }

CollectionViewCell* CommunityView::cellForItem(CollectionView& collection, const IndexPath& path)
{
    CollectionViewCell* cell = collection.dequeueReusableCell(kCellNib, path);
    const QList<Community> list = communities();
    // The list is read anew and may be shorter than when the cards were counted. With three
    // communities, items 0 to 2 pass and item 3 gets its cell back unconfigured.
    if (!cell || path.item < 0 || path.item >= list.size()) return cell;
    cell->setObjectName(QStringLiteral("communityCell%1").arg(path.item));
    if (configurer()) configurer()(*cell, list[path.item]);
    return cell;
}

std::optional<QSizeF> CommunityView::sizeForItem(CollectionView&, const IndexPath&) { return QSizeF(kItemWidth, kItemHeight); }

// The side insets equal the title's 16-pixel margins, so the first card starts in line with the
// text.
std::optional<QMarginsF> CommunityView::insetForSection(CollectionView&, int) { return QMarginsF(16, 0, 16, 0); }

} // namespace ornivel
