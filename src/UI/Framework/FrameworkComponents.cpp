#include "UI/Framework/FrameworkComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddFrameworkComponents(ComponentRegistry& registry) {
    (void)registry;
}
