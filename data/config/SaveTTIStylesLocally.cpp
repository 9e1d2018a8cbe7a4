/*
 * Swaps the stored styles for the given list through StoredStyle and returns its success flag to
 * the caller unchanged.
 */
#include "data/config/SaveTTIStylesLocally.h"

#include "data/storage/StoredStyle.h"

namespace ornivel {

SaveTTIStylesLocally::SaveTTIStylesLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo) : remoteRepo(std::move(remoteRepo)) {}

bool SaveTTIStylesLocally::execute(const QList<Style>& styles) const
{
    return StoredStyle::replaceAll(styles);
}

} // namespace ornivel
