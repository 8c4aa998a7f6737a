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
#include "Fighters/Bots/BotComponents.h"
#include "Fighters/Companions/CompanionComponents.h"
#include "Fighters/FighterComponents.h"
#include "Level/Items/ItemComponents.h"
#include "Level/LevelComponents.h"
#include "Level/Scenery/SceneryComponents.h"
#include "Net/Account/DBClientTest.h"
#include "Net/Account/N_DBClient.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "UI/Framework/FrameworkComponents.h"
#include "UI/Hud/HudComponents.h"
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
        all.Add<N_NetworkCtrl>();
        all.Add<N_DBClient>();
        all.Add<DBClientTest>();
        AddLevelComponents(all);
        AddItemComponents(all);
        AddSceneryComponents(all);
        AddFighterComponents(all);
        AddCompanionComponents(all);
        AddBotComponents(all);
        AddFrameworkComponents(all);
        AddHudComponents(all);
        return all;
    }();
    return registry;
}
