/*
 * Connects the photo search to the shared source screen: searchPage passes the text and page
 * number on, and each published response schedules a reload that reads the rows back. Later pages
 * are merged into the same response, so a row counts across all the pages loaded so far. The view
 * model comes from the constructor or is built from the container on first access.
 */
#include "features/roads/sources/web/UnsplashViewController.h"

#include "data/api/PopulateDefaultSearchKeywordsProtocol.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

#include <QPointer>

namespace ornivel {

UnsplashViewController::UnsplashViewController(std::unique_ptr<UnsplashSourceViewModel> viewModel)
    : WebSourceViewController(kIdentifier), m_viewModel(std::move(viewModel))
{
}

UnsplashViewController::~UnsplashViewController() = default;

UnsplashSourceViewModel& UnsplashViewController::viewModel()
{
    if (!m_viewModel) {
        Container& c = SharedContainer::get();
        m_viewModel = std::make_unique<UnsplashSourceViewModel>(c.require<SearchUnsplashProtocol>(),
                                                                c.require<PopulateDefaultSearchKeywordsProtocol>());
    }
    return *m_viewModel;
}

void UnsplashViewController::bindResults(std::vector<AnyCancellable>& cancellables)
{
    // Guards the callback against values published after the controller is destroyed.
    QPointer<UnsplashViewController> self(this);
    viewModel().UnsplashAsset.sink([self](const std::optional<UnsplashResponse>&) {
        if (self) self->scheduleReload();
    }).store(cancellables);
}

int UnsplashViewController::itemCount()
{
    const auto asset = viewModel().UnsplashAsset.value();
    return asset && asset->results ? int(asset->results->size()) : 0;
}

const UnsplashResults* UnsplashViewController::resultAt(int row)
{
    // The returned pointer refers into this member, which every lookup refills, so it is good only
    // until the next call.
    m_shown = viewModel().UnsplashAsset.value();
    if (!m_shown || !m_shown->results || row < 0 || row >= m_shown->results->size()) return nullptr;
    return &m_shown->results->at(row);
}

QString UnsplashViewController::thumbnailAddress(int row)
{
    const UnsplashResults* result = resultAt(row);
    // Either urls or the address inside it may be absent; both cases give an empty string.
    return result && result->urls ? result->urls->thumb.value_or(QString()) : QString();
}

QString UnsplashViewController::pictureAddress(int row)
{
    const UnsplashResults* result = resultAt(row);
    return result && result->urls ? result->urls->regular.value_or(QString()) : QString();
}

bool UnsplashViewController::searchPage(const QString& text, qint64 page)
{
    // False means that no request went out, for instance because a page is still loading or the
    // last one has been reached.
    return viewModel().searchUnsplash(text, page);
}

void UnsplashViewController::clearResults()
{
    // Publishes an absent response, so the sink in bindResults schedules the reload and itemCount
    // then gives 0.
    viewModel().clear();
}

} // namespace ornivel
