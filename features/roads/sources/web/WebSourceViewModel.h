#pragma once

#include "data/api/PopulateDefaultSearchKeywordsProtocol.h"
#include "data/network/OrnivelError.h"
#include "platform/reactive/Published.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// What the three web sources' view models share: the default tags, the last failure until the
// screen has shown it, and a search generation. A reply is applied only while the view model
// exists and only when it belongs to the current search; a later search, or clearing, drops the
// replies of the earlier one. One page request is in flight at a time.
class WebSourceViewModel {
public:
    explicit WebSourceViewModel(std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags);
    virtual ~WebSourceViewModel();
    WebSourceViewModel(const WebSourceViewModel&) = delete;
    WebSourceViewModel& operator=(const WebSourceViewModel&) = delete;

    Published<QStringList> tags;
    Published<std::optional<OrnivelError>> error;
    const std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags;

    virtual void loadDefaultTags();

    // Whether a page request of the current search is waiting for its reply.
    bool isLoading() const { return m_loading; }
    // Whether a search has been answered since the last clearing.
    bool hasSearched() const { return m_searched; }

protected:
    // Starts a new search generation: replies to earlier requests are dropped.
    quint64 newSearch();
    quint64 currentSearch() const { return m_search; }

    // Wraps a reply handler so that it runs only while this view model exists and the search it
    // belongs to is still the current one.
    template <typename R>
    std::function<void(R)> forSearch(quint64 search, std::function<void(R)> handle)
    {
        return [alive = std::weak_ptr<int>(m_alive), this, search, handle = std::move(handle)](R reply) {
            if (alive.expired() || search != m_search) return;
            m_loading = false;
            m_searched = true;
            handle(std::move(reply));
        };
    }

    void setLoading(bool loading) { m_loading = loading; }
    void resetSearched() { m_searched = false; }
    std::weak_ptr<int> alive() const { return m_alive; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    quint64 m_search = 0;
    bool m_loading = false;
    bool m_searched = false;
};

} // namespace ornivel
