/*
 * Asks the current event system anew at each call, keeping no state.
 */
#include "UI/Framework/UI_InputModule.h"

#include "Engine/Widgets/EventSystem.h"

bool UI_InputModule::UI_IsFocused() const {
    return EventSystem::Current().IsPointerOverWidget();
}
