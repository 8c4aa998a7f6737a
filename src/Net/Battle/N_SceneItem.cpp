/*
 * Formats an item as one line with coordinates to one decimal; ReceivedTime is left out.
 */
#include "Net/Battle/N_SceneItem.h"

#include <fmt/format.h>

std::string N_SceneItem::ToString() const {
    const auto& pos = SceItem.pos;
    return fmt::format("SceneID:{} ItemID:{} Position:({:.1f}, {:.1f}, {:.1f}) Qty:{}", SceItem.id, SceItem.itemId,
                       pos.x, pos.y, pos.z, SceItem.itemNum);
}
