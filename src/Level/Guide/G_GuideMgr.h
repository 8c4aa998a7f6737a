#pragma once

// The guide level's driver: it puts the local player at its start mark and walks a fixed list of steps on the frame
// clock: pick up weapons, beat three wild creatures, beat one bot, then back to the menu hub. Guide areas show the
// hints and move the waiting step on (G_GuideAreaCtrl); item spawners lay out what there is to pick up
// (G_GuideGenItemPos). There is no respawn in the guide: 2 s after the local player falls, the hub opens.
//
// Costs a few comparisons a frame; while the opponents of a stage live, one walk over their short list.
//
// Where it bites: it stands after the level manager in the scene, which it finds by the tag "LevelMgr" at its
// creation; without it or one of its three marks it is one fault at creation and does nothing more. The creatures are
// placed within 10 of `WildEmTran` and the bot within 5 of `EmTran` without any look at the navigation mesh, so those
// squares must be open walkable ground.

#include "Engine/Core/Component.h"

#include <vector>

class G_CharacterState;
class G_LevelMgr;
template <class T>
class Schema;

class G_GuideMgr : public Component {
public:
    /// The marks `WildEmTran`, `EmTran`, `PlayerStTran`, and the handler OnSkip.
    static void Describe(Schema<G_GuideMgr>& schema);

    G_GuideMgr();
    ~G_GuideMgr() override;

    /// The skip button's handler: opens the menu hub at once.
    void OnSkip();
    /// One wild creature (character 1003) within 10 of `WildEmTran`; it joins `WildEmList`.
    void OnCreateWildEm();
    /// One training bot within 5 of `EmTran`, eager to attack; it joins `AIEmList`.
    void OnCreateAIEm();

    /// The step from which the guide has come: 0 at the start, 10 once it has finished. Guide areas may set it.
    int GuideStep = 0;

    // Scene data and what the steps keep; read by the tests.

    Ref<G_LevelMgr> pLvMgr;
    Ref<Object> WildEmTran;                         // where the wild creatures are placed
    Ref<Object> EmTran;                             // where the bot is placed
    Ref<Object> PlayerStTran;                       // the local player's start mark
    std::vector<Ref<G_CharacterState>> WildEmList;  // the living creatures of the stage
    std::vector<Ref<G_CharacterState>> AIEmList;    // the living bots of the stage
    int LoopIdx = 0;                                // the index while the lists are pruned
    float DelayCT = 0;                              // the pause after each stage
    float Countdown = 0;                            // seconds since the local player fell

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    /// The local player at the start mark, once the tables are in.
    void Owner_Init();
    Routine OwnerInitDelay();
    void Step_Update();
    void Defeat_Update();
    /// Drops the opponents that have fallen (or gone) from `list`; true when none is left.
    bool PruneFallen(std::vector<Ref<G_CharacterState>>& list);
    /// Counts `DelayCT` up by the frame time; true once the pause is over.
    bool PauseOver();
    /// Opens the menu hub, once.
    void LoadSelection();
    /// The bot's attack wish once its brain has drawn its own, a frame after its creation.
    Routine TrainBot(Ref<G_CharacterState> bot);
    int OwnerWeaponCount() const;

    bool selectionLoaded_ = false;
};
