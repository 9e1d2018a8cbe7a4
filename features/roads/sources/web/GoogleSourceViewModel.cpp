/*
 * Sends an image query under a new search number and publishes its outcome; forSearch ties the
 * reply to that number, and the reply then sets either error or googleAsset.
 */
#include "features/roads/sources/web/GoogleSourceViewModel.h"

namespace ornivel {

GoogleSourceViewModel::GoogleSourceViewModel(std::shared_ptr<SearchGoogleProtocol> searchGoogleAsset,
                                             std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags)
    : WebSourceViewModel(std::move(populateDefaultTags)), searchGoogleAsset(std::move(searchGoogleAsset))
{
    loadDefaultTags();
}

void GoogleSourceViewModel::searchGoogle(const QString& query)
{
    const quint64 search = newSearch();
    setLoading(true);
    using R = Result<QList<GoogleAsset>, OrnivelError>;
    searchGoogleAsset->execute(query, forSearch<R>(search, [this](R reply) {
        // A failure leaves googleAsset alone, so earlier results stay published beside the error.
        if (reply.isFailure()) error = reply.error();
        else googleAsset = reply.value();
    }));
}

void GoogleSourceViewModel::clear()
{
    newSearch();
    resetSearched();
    // Only a held value is replaced, so clearing before the first results publishes nothing.
    if (googleAsset.value()) googleAsset = QList<GoogleAsset>{};
}

} // namespace ornivel
