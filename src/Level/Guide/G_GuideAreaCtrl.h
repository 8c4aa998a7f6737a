#pragma once

// A circle of the guide level that shows its hints on the HUD's information line while the local player stands in
// it, during the guide's steps from `ActiveIdx.x` to `ActiveIdx.y`. With `LoopWords` each hint stays `DisplayTime`
// seconds and the next follows, round and round; otherwise the current hint stays until the player walks out. An area
// with `IsTirggerStep` sets the guide's step to `RelateStep` the first time the player enters it. Hints that name the
// touch sticks have their keyboard-and-mouse wording in `KeyMouseWords`, which a game played that way shows instead.
//
// Costs one distance a frame during its steps.
//
// Where it bites: outside its steps an area does nothing at all, so a hint it showed stays on screen until another
// area shows one or the player walks out of an area that works. Areas that work in the same step should not overlap,
// or they take the line from each other every frame.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <string>
#include <vector>

class G_LevelMgr;
class Panel_TextInfo;
template <class T>
class Schema;

class G_GuideAreaCtrl : public Component, public FixedSceneCircle {
public:
    /// `ChackRadius`, `CenterTran`, `ActiveIdx`, `DisplayWords`, `KeyMouseWords`, `LoopWords`, `DisplayTime`,
    /// `CurrentDisplayIdx`, `IsTirggerStep` and `RelateStep`.
    static void Describe(Schema<G_GuideAreaCtrl>& schema);

    G_GuideAreaCtrl();
    ~G_GuideAreaCtrl() override;

    // Scene data
    float ChackRadius = 0;
    Ref<Object> CenterTran;  // the editor's centre; none for the area's own position
    Vector2Int ActiveIdx;    // the first and last step in which the area works
    std::vector<std::string> DisplayWords;
    std::vector<std::string> KeyMouseWords;  // the same hints for keyboard and mouse; empty where they read alike
    bool LoopWords = false;
    float DisplayTime = 0;  // seconds that each hint stays while they cycle
    int CurrentDisplayIdx = 0;
    bool IsTirggerStep = false;
    int RelateStep = 0;

    // State, read by the tests
    bool IsTirgger = false;  // it has set the step
    bool IsActive = false;   // its hint is on screen
    Ref<G_LevelMgr> pLvMgr;

private:
    float CircleRadius() const override;
    Vector3 CircleCentre() const override;
    void OnFirstFrame() override;
    void OnFrame() override;

    /// The hints of the controls that the game is played with.
    const std::vector<std::string>& Words() const;
    bool Working(int step) const;
    bool PlayerInside() const;
    void ShowWords(Panel_TextInfo& panel);
    Ref<Panel_TextInfo> InfoPanel() const;
};
