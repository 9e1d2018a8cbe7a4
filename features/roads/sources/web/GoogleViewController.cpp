/*
 * Connects the image search to the shared source screen: startSearch and repeatSearch send a
 * query, the published list schedules a reload, and the count and addresses are read back by row.
 * No page number is involved, so a repeat sends the whole query again. The view model is built
 * from the container on first access unless the constructor received one.
 */
#include "features/roads/sources/web/GoogleViewController.h"

#include "data/api/PopulateDefaultSearchKeywordsProtocol.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

#include <QPointer>

namespace ornivel {

GoogleViewController::GoogleViewController(std::unique_ptr<GoogleSourceViewModel> viewModel)
    : WebSourceViewController(kIdentifier), m_viewModel(std::move(viewModel))
{
}

GoogleViewController::~GoogleViewController() = default;

GoogleSourceViewModel& GoogleViewController::viewModel()
{
    if (!m_viewModel) {
        Container& c = SharedContainer::get();
        m_viewModel = std::make_unique<GoogleSourceViewModel>(c.require<SearchGoogleProtocol>(),
                                                              c.require<PopulateDefaultSearchKeywordsProtocol>());
    }
    return *m_viewModel;
}

void GoogleViewController::bindResults(std::vector<AnyCancellable>& cancellables)
{
    // Every value reloads, an empty list too: no picture of an earlier search stays selectable.
    QPointer<GoogleViewController> self(this);
    viewModel().googleAsset.sink([self](const std::optional<QList<GoogleAsset>>&) {
        if (self) self->scheduleReload();
    }).store(cancellables);
}

int GoogleViewController::itemCount()
{
    const auto assets = viewModel().googleAsset.value();
    return assets ? int(assets->size()) : 0;
}

std::optional<GoogleAsset> GoogleViewController::assetAt(int row)
{
    // Reads the current list on each call and returns a copy of the asset, so a caller holds
    // nothing that a later search could invalidate. A negative row, a row past the end or a call
    // before any results gives nullopt.
    const auto assets = viewModel().googleAsset.value();
    if (!assets || row < 0 || row >= assets->size()) return std::nullopt;
    return assets->at(row);
}

QString GoogleViewController::thumbnailAddress(int row)
{
    const auto asset = assetAt(row);
    // An asset without tu still counts as a row; its address is just empty.
    return asset ? asset->tu.value_or(QString()) : QString();
}

QString GoogleViewController::pictureAddress(int row)
{
    const auto asset = assetAt(row);
    return asset ? asset->ou.value_or(QString()) : QString();
}

void GoogleViewController::startSearch(const QString& text)
{
    viewModel().searchGoogle(text);
}

void GoogleViewController::repeatSearch()
{
    // No text is passed in, so the query is whatever searchText() holds at this moment.
    viewModel().searchGoogle(searchText());
}

void GoogleViewController::clearResults()
{
    // When a list was held, clear() publishes an empty one, which reaches the sink in bindResults
    // and schedules the reload; none is needed here.
    viewModel().clear();
}

} // namespace ornivel
