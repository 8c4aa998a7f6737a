/*
 * Looks up component types by name; the first type added under a name stays and later ones are
 * ignored.
 */
#include "Engine/Core/ComponentRegistry.h"

void ComponentRegistry::Add(const ComponentType& type) {
    types_.try_emplace(type.name, type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : &found->second;
}
