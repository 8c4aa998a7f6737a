#include "Engine/Core/Ref.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace detail {
namespace {

RefSlot emptySlot[1];

/// The slots and the free ones among them. Slot 0 stays empty for the life of the process.
struct SlotTable {
    std::vector<RefSlot> slots{RefSlot{}};
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    // Never destroyed: objects that die while the process exits still give their slots back.
    static auto* const table = new SlotTable;
    return *table;
}

}  // namespace

RefSlot* refSlots = emptySlot;

void ThrowDeadRef(bool wasSet, const std::type_info& type) {
    throw std::logic_error(std::string(wasSet ? "followed a dead Ref to " : "followed an empty Ref to ") + type.name());
}

}  // namespace detail

Referable::Referable() {
    auto& table = detail::Table();
    if (table.free.empty()) {
        slot_ = static_cast<uint32_t>(table.slots.size());
        table.slots.push_back({});
        detail::refSlots = table.slots.data();
    } else {
        slot_ = table.free.back();
        table.free.pop_back();
    }
    table.slots[slot_].target = this;
}

Referable::~Referable() {
    auto& table = detail::Table();
    detail::RefSlot& slot = table.slots[slot_];
    slot.target = nullptr;
    ++slot.generation;
    table.free.push_back(slot_);
}
