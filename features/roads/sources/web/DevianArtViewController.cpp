/*
 * Feeds the grid from the view model's published reply: each published value schedules a reload,
 * and the count and the addresses are then read back by row. The view model is made on first use
 * unless the constructor was given one, so whichever call comes first builds it. Row lookups go
 * through resultAt, which keeps a copy of the reply and hands back a pointer into that copy.
 */
#include "features/roads/sources/web/DevianArtViewController.h"

#include "data/api/PopulateDefaultSearchKeywordsProtocol.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

#include <QPointer>

namespace ornivel {

DevianArtViewController::DevianArtViewController(std::unique_ptr<DevianArtSourceViewModel> viewModel)
    : WebSourceViewController(kIdentifier), m_viewModel(std::move(viewModel))
{
}

DevianArtViewController::~DevianArtViewController() = default;

DevianArtSourceViewModel& DevianArtViewController::viewModel()
{
    if (!m_viewModel) {
        Container& c = SharedContainer::get();
        m_viewModel = std::make_unique<DevianArtSourceViewModel>(
            c.require<GetDevianArtTokenProtocol>(), c.require<SearchDevianArtProtocol>(),
            c.require<SearchDevianArtKeywordSuggestionsProtocol>(), c.require<PopulateDefaultSearchKeywordsProtocol>());
    }
    return *m_viewModel;
}

void DevianArtViewController::bindResults(std::vector<AnyCancellable>& cancellables)
{
    // QPointer turns null when the controller is destroyed, so a value published after that is
    // ignored instead of reaching a dead object.
    QPointer<DevianArtViewController> self(this);
    viewModel().devianArtAsset.sink([self](const std::optional<DevianArtResponse>&) {
        if (self) self->scheduleReload();
    }).store(cancellables);
}

int DevianArtViewController::itemCount()
{
    const auto asset = viewModel().devianArtAsset.value();
    return asset && asset->results ? int(asset->results->size()) : 0;
}

const DevianResults* DevianArtViewController::resultAt(int row)
{
    // Copied to the member because the returned pointer refers into it; a local copy would be gone
    // on return. The next call overwrites m_shown, so finish with one result before asking for
    // another.
    m_shown = viewModel().devianArtAsset.value();
    if (!m_shown || !m_shown->results || row < 0 || row >= m_shown->results->size()) return nullptr;
    return &m_shown->results->at(row);
}

QString DevianArtViewController::thumbnailAddress(int row)
{
    const DevianResults* result = resultAt(row);
    // A missing list, an empty list and a first thumb without src all end as an empty string.
    if (!result || !result->thumbs || result->thumbs->isEmpty()) return {};
    return result->thumbs->first().src.value_or(QString());
}

QString DevianArtViewController::pictureAddress(int row)
{
    const DevianResults* result = resultAt(row);
    return result && result->preview ? result->preview->src.value_or(QString()) : QString();
}

void DevianArtViewController::searchTextDidChange(const QString& text)
{
    setSearchText(text);
    const qsizetype length = text.size();
    // Lengths 1 to 3 ask for nothing: "cat" leaves the tags as they are, "cats" requests
    // suggestions, and an emptied field brings the defaults back.
    if (length == 0) viewModel().loadDefaultTags();
    else if (length >= DevianArtSourceViewModel::minimumSuggestionLength) viewModel().fetchKeywordSuggestions(text);
}

bool DevianArtViewController::searchPage(const QString& text, qint64 page)
{
    return viewModel().searchDevianArt(text, page);
}

void DevianArtViewController::clearResults()
{
    // Typed text may have replaced the tags with suggestions, so the defaults are asked for again
    // here.
    viewModel().loadDefaultTags();
    viewModel().clear();
}

} // namespace ornivel
