/*
 * Registers the hub, its main and task modules and the two light effects in one call, which makes
 * these types known to the registry.
 */
#include "UI/Menu/MenuComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Menu/UIEfx_CharLight.h"
#include "UI/Menu/UIEfx_EggLight.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"

void AddMenuComponents(ComponentRegistry& registry) {
    registry.Add<UI_Selection, UI_Main, UI_Task, UIEfx_CharLight, UIEfx_EggLight>();
}
