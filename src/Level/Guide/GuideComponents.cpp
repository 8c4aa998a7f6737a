#include "Level/Guide/GuideComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddGuideComponents(ComponentRegistry& /*registry*/) {}
