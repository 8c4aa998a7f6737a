#include "UI/Menu/MenuComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"

void AddMenuComponents(ComponentRegistry& registry) {
    registry.Add<UI_Selection, UI_Main>();
}
