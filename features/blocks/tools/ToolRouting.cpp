/*
 * Maps tool ids to destinations and reads the tools catalogue for the lists that show it. The two
 * tables differ in their fallback: one always yields a destination, the other may yield none.
 */
#include "features/blocks/tools/ToolRouting.h"

#include "platform/kit/lists/CollectionView.h"
#include "ui/home/HomeViewModel.h"

namespace ornivel {

ToolDestination ToolRouting::toolsScreenDestination(std::optional<qint64> featureId)
{
    // A missing id becomes 0, which has no case and so lands on the default.
    switch (featureId.value_or(0)) {
    case 3: return ToolDestination::outpaint;
    case 4: return ToolDestination::imageRemix;
    case 5: return ToolDestination::batchUpscale;
    default: return ToolDestination::inpainting;
    }
}

std::optional<ToolDestination> ToolRouting::stripDestination(std::optional<qint64> featureId)
{
    if (!featureId) return std::nullopt;
    switch (*featureId) {
    case 1: return ToolDestination::inpainting;
    case 3: return ToolDestination::outpaint;
    case 4: return ToolDestination::imageRemix;
    case 5: return ToolDestination::batchUpscale;
    default: return std::nullopt;
    }
}

QList<Tool> ToolRouting::catalogue()
{
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getTools;
    // A missing reader and a read without a value both give an empty list.
    return reader ? reader->execute().value_or(QList<Tool>()) : QList<Tool>();
}

std::optional<IndexPath> ToolRouting::centredItem(const CollectionView& list)
{
    const QRectF visible = list.bounds();
    // The point is in content coordinates: scrolled to x 300 with 400 visible, it looks at x 500.
    return list.indexPathForItem(list.contentOffset() + QPointF(visible.width() / 2, visible.height() / 2));
}

QList<Tool> ToolRouting::highlighted(const QList<Tool>& tools)
{
    QList<Tool> kept;
    // A tool whose flag is unset counts as not marked.
    for (const Tool& tool : tools)
        if (tool.home_screen_enabled.value_or(false)) kept << tool;
    return kept;
}

} // namespace ornivel
