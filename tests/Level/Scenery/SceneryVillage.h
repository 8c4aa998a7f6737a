#pragma once

// The real game in a baked village (tests/content/scenes/scenery/Village): a map area that hides what lies far from
// the local player, one that only keeps items, a house with an indoor floor, a tree with a blend area, a grass patch
// and flowers. A test places the local player and the items it needs.

#include "Data/Tables/DataEnums.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/GameTest.h"

#include <optional>
#include <string>
#include <string_view>

class B_Item;
class G_LevelMgr;
class G_PathArea;

class SceneryVillage : public GameTest {
protected:
    /// With `keyboard` the local player walks by the keys.
    void LaunchVillage(bool keyboard = false);
    /// The local player, of the battle's template, standing at `position`.
    Ref<G_CharacterState> PlaceOwner(Vector3 position);
    /// A local player that rides in the plane's place at `position` and starts its descent at once (the village
    /// then counts as a battle).
    Ref<G_CharacterState> Jumper(Vector3 position);
    /// Puts the local player at `position` as if it had walked there: its navigation sample is the mesh's point
    /// within 1 (or, with `areaMask`, that mask in place of the point's). Its controls are off from then on.
    void Stand(Vector3 position, std::optional<unsigned> areaMask = {});
    /// An item lying at `position` (its object stands 0.5 above), made by the level's registry.
    Ref<B_Item> Lying(TAVO_Data::ItemType type, int itemId, Vector3 position);
    /// The object of the village of that name, and its area.
    static Object& Named(std::string_view name);
    static G_PathArea& Area(std::string_view name);
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name);

    Ref<G_LevelMgr> level;
    Ref<G_CharacterState> owner;
};
