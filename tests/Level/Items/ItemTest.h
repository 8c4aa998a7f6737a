#pragma once

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Object.h"
#include "support/EngineTest.h"

#include <vector>

class B_Item;
class G_CharacterState;
class G_LevelItem;

/// A fresh runtime with the game's components, its tables loaded, and a scene with an item registry on the object
/// "LevelItem", as a level makes it.
class ItemTest : public EngineTest {
protected:
    ItemTest();

    /// Loads the tables, as the start-up scene does.
    void LoadTables();
    G_LevelItem& Registry();

    /// A fighter standing at `at`: a capsule of radius 0.5 from its feet to 2 high, on the fighters' layer 8.
    Ref<G_CharacterState> Fighter(Vector3 at, std::string_view name = "Fighter");
    /// A wall on the obstacles' layer 9: a box of `size` whose centre stands at `centre`.
    Ref<Object> Wall(Vector3 centre, Vector3 size);
    /// A list as the server sends it: no types, ids from 0.
    static std::vector<TAVO_Data::Data_Asset::SceneItemOut> ServerList(const std::vector<int>& itemIds);
    /// The objects directly under `parent` whose name starts with `prefix`.
    static std::vector<Ref<Object>> ChildrenNamed(const Object& parent, std::string_view prefix);

private:
    Ref<G_LevelItem> registry_;
};
