#pragma once

#include "data/records/Tool.h"
#include "features/blocks/tools/ToolDestination.h"
#include "platform/kit/base/IndexPath.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

class CollectionView;

// The tools catalogue as the tools screen and the home strip read it, and the two routing tables
// from a tool's id to its screen.
class ToolRouting {
public:
    // The tools screen: 3 outpaint, 4 image remix, 5 batch upscale, anything else (none included)
    // the generative-fill home for inpainting.
    static ToolDestination toolsScreenDestination(std::optional<qint64> featureId);
    // The home strip: 1 inpainting, 3 outpaint, 4 image remix, 5 batch upscale; anything else opens
    // nothing.
    static std::optional<ToolDestination> stripDestination(std::optional<qint64> featureId);

    // The catalogue of the shared home state ("all_features_main_GIFs_thumbs"); empty when there is
    // none.
    static QList<Tool> catalogue();
    // The item under the middle of the list's visible area, where a drag's end starts an animation.
    static std::optional<IndexPath> centredItem(const CollectionView& list);

    // The tools marked for the home screen, in catalogue order.
    static QList<Tool> highlighted(const QList<Tool>& tools);
};

} // namespace ornivel
