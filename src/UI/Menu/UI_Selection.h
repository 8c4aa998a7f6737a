#pragma once

// The menu hub of the selection scene: it owns the three full-screen modules (main, character chart, tasks), the
// five pop-up panels and the 3D show area, which shows either the player's chosen character or the egg stage. It
// sets everything up once the data tables are loaded; until then no module is open. Exactly one module is open at
// a time. Costs nothing per frame; its set-up asks once a frame whether the tables are there.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class UI_Main;
class UI_Char;
class UI_Task;
class Panel_PlayerName;
class Panel_Team;
class Panel_OpenBox;
class Panel_StartGame;
class Panel_Option;

class UI_Selection : public Component {
public:
    enum class Module { main = 0, chart = 1, task = 2 };
    enum class CharShow_Type { charShow = 0, openBox = 1 };

    /// Main, Char, Task, the five panels and CharShow.
    static void Describe(Schema<UI_Selection>& schema);

    /// The hub of the scene, found once and kept. Throws when the scene has none.
    static UI_Selection& Instance();

    /// Closes the two other modules, then opens this one.
    void Moudle_Show(Module module);
    /// Shows the character model area or the egg stage, and hides the other.
    void CharShow_Chance(CharShow_Type type);

    bool isInit = false;
    Ref<UI_Main> Main;
    Ref<UI_Char> Char;
    Ref<UI_Task> Task;
    Ref<Panel_PlayerName> panelPlayerName;
    Ref<Panel_Team> panelTeam;
    Ref<Panel_OpenBox> panelOpenBox;
    Ref<Panel_StartGame> panelStartGame;
    Ref<Panel_Option> panelOption;
    Ref<Object> CharShow;      // the 3D show area
    Ref<Object> obj_charShow;  // its "CharShow"; the child "Pos" holds the show model
    Ref<Object> obj_openBox;   // its "OpenBox": the egg stage, with "Egg" and the burst "EggOpen"

    /// Tells the player that the game's files are incomplete, when a screen finds something missing that it needs.
    void ShowIncomplete();

private:
    void OnCreate() override;
    /// Waits for the tables, then sets up the panels and the modules and opens the main module.
    Routine AssetInitDelay();
    void OnFrame() override;
    /// A notice of what keeps the game from being what it should: files missing, or settings that are not saved.
    void ShowTroubles();

    bool incompleteShown = false;
    bool notSavedShown = false;
};
