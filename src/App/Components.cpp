/*
 * Builds the one registry of component classes and hands out a read-only reference to it. The
 * first call fills it, group by group, with the engine's classes and then the game's; later calls
 * return the same object. Game puts its address into the runtime's settings.
 */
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
#include "Level/Guide/GuideComponents.h"
#include "Level/Items/ItemComponents.h"
#include "Level/LevelComponents.h"
#include "Level/Scenery/SceneryComponents.h"
#include "Net/Account/DBClientTest.h"
#include "Net/Account/N_DBClient.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/NetBattleComponents.h"
#include "UI/Framework/FrameworkComponents.h"
#include "UI/Hud/HudComponents.h"
#include "UI/Menu/Chart/ChartComponents.h"
#include "UI/Menu/MenuComponents.h"
#include "UI/Menu/Panels/MenuPanelComponents.h"
#include "UI/Sound/SaveScreen.h"
#include "UI/Startup/StartupComponents.h"

// The function-local static is initialised once, even with several threads calling, and lives
// until the program ends, so a pointer to it stays valid throughout a run. A new component class
// has to be added here or in one of the group functions called here, or the registry won't hold
// it.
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
        // These classes are registered by type here, not through a group function; one Add can
        // take several types.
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
        AddNetBattleComponents(all);
        AddGuideComponents(all);
        AddStartupComponents(all);
        AddMenuComponents(all);
        AddChartComponents(all);
        AddMenuPanelComponents(all);
        // From here on the registry is const, so nothing can be registered later through the
        // returned reference.
        return all;
    }();
    return registry;
}
