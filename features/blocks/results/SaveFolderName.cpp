/*
 * Reduces missing, empty and whitespace-only text to the same nullopt, so callers test one case.
 */
#include "features/blocks/results/SaveFolderName.h"

namespace ornivel {

std::optional<QString> saveFolderName(const std::optional<QString>& typed)
{
    if (!typed) return std::nullopt;
    const QString trimmed = typed->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

} // namespace ornivel
