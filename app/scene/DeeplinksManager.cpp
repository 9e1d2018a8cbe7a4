/*
 * Keeps one process-wide slot for a pending link, never deleted.
 */
#include "app/scene/DeeplinksManager.h"

namespace ornivel {

DeeplinksManager& DeeplinksManager::shared()
{
    static auto* instance = new DeeplinksManager;
    return *instance;
}

} // namespace ornivel
