#include "App/Components.h"

#include "Engine/Core/ComponentRegistry.h"

const ComponentRegistry& GameComponents() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry all;
        return all;
    }();
    return registry;
}
