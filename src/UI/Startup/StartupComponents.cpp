#include "UI/Startup/StartupComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddStartupComponents(ComponentRegistry& /*registry*/) {}
