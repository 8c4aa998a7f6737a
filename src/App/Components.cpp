#include "App/Components.h"

#include "Data/Tables/Data_Load.h"
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Navigation/NavigationComponents.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Platform/PlatformComponents.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Widgets/WidgetComponents.h"
#include "UI/Sound/SaveScreen.h"

const ComponentRegistry& GameComponents() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry all;
        AddPhysicsComponents(all);
        AddAudioComponents(all);
        AddAnimationComponents(all);
        AddNavigationComponents(all);
        AddPlatformComponents(all);
        AddRenderComponents(all);
        AddWidgetComponents(all);
        all.Add<TAVO_Data::Data_Loading, SaveScreen>();
        return all;
    }();
    return registry;
}
