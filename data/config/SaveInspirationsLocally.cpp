/*
 * Swaps the stored inspirations for the given list through StoredInspiration and hands its success
 * flag straight back to the caller.
 */
#include "data/config/SaveInspirationsLocally.h"

#include "data/storage/StoredInspiration.h"

namespace ornivel {

SaveInspirationsLocally::SaveInspirationsLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo) : remoteRepo(std::move(remoteRepo)) {}

bool SaveInspirationsLocally::execute(const QList<Inspiration>& inspirations) const
{
    return StoredInspiration::replaceAll(inspirations);
}

} // namespace ornivel
