/*
 * Keeps the program's one table of named animated properties, which Add fills and Find searches.
 */
#include "Engine/Animation/AnimatedProperty.h"

#include <map>
#include <memory>
#include <string>

namespace {

/// Each property keeps its address, which clips hold on to.
std::map<std::string, std::unique_ptr<AnimatedProperty>, std::less<>>& Table() {
    // Built on first use, so even a registration during static initialisation finds it ready.
    static std::map<std::string, std::unique_ptr<AnimatedProperty>, std::less<>> table;
    return table;
}

}  // namespace

namespace AnimatedProperties {

void Add(std::string_view name, AnimatedProperty property) {
    auto& entry = Table()[std::string(name)];
    // Overwrites in place, so pointers from Find stay valid and see the new functions.
    if (entry) {
        *entry = property;
    } else {
        entry = std::make_unique<AnimatedProperty>(property);
    }
}

const AnimatedProperty* Find(std::string_view name) {
    const auto found = Table().find(name);
    return found == Table().end() ? nullptr : found->second.get();
}

}  // namespace AnimatedProperties
