/*
 * Numbers the searches so that late replies can be told apart, and fills the default tags, with an
 * empty list when no use case was given.
 */
#include "features/roads/sources/web/WebSourceViewModel.h"

namespace ornivel {

WebSourceViewModel::WebSourceViewModel(std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags)
    : populateDefaultTags(std::move(populateDefaultTags))
{
}

WebSourceViewModel::~WebSourceViewModel() = default;

void WebSourceViewModel::loadDefaultTags()
{
    tags = populateDefaultTags ? populateDefaultTags->execute() : QStringList{};
}

quint64 WebSourceViewModel::newSearch()
{
    // forSearch drops an outdated reply before it clears this flag, so the flag has to be cleared
    // here.
    m_loading = false;
    return ++m_search;
}

} // namespace ornivel
