/*
 * Sets up what the item tests share: the game's components, the loaded tables, one item registry,
 * and simple fighters, walls and server lists to act on. The constructor only sets the components,
 * so a fixture calls LoadTables itself before it uses the tables. The registry is made on first
 * use and kept, so later calls within a test reach the same items.
 */
#include "Level/Items/ItemTest.h"

#include "App/Components.h"
#include "Data/Tables/Data_Load.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_LevelItem.h"

#include <fmt/format.h>

using namespace TAVO_Data;

ItemTest::ItemTest() {
    components = GameComponents();
}

void ItemTest::LoadTables() {
    Data_Load load;
    load.Init({});
    // Init doesn't wait for the tables, so frames are run until isInit is set, with `load` still
    // in scope.
    ASSERT_TRUE(StepUntil([] { return Data_Asset::Instance().isInit; }));
}

G_LevelItem& ItemTest::Registry() {
    if (!registry_) registry_ = Object::Create("LevelItem")->AddComponent<G_LevelItem>();
    return *registry_;
}

Ref<G_CharacterState> ItemTest::Fighter(Vector3 at, std::string_view name) {
    // Doubled braces are fmt's way to write a plain brace of the JSON.
    const Ref<Object> object = Spawn(fmt::format(R"({{"name": "{}", "layer": 8, "position": [{}, {}, {}],
        "components": {{"CapsuleCollider": {{"radius": 0.5, "height": 2, "center": [0, 1, 0]}}}}}})",
                                                 name, at.x, at.y, at.z));
    return object->AddComponent<G_CharacterState>();
}

Ref<Object> ItemTest::Wall(Vector3 centre, Vector3 size) {
    return Spawn(fmt::format(R"({{"name": "Wall", "layer": 9, "position": [{}, {}, {}],
                                  "components": {{"BoxCollider": {{"size": [{}, {}, {}]}}}}}})",
                             centre.x, centre.y, centre.z, size.x, size.y, size.z));
}

std::vector<Data_Asset::SceneItemOut> ItemTest::ServerList(const std::vector<int>& itemIds) {
    std::vector<Data_Asset::SceneItemOut> list;
    for (size_t i = 0; i < itemIds.size(); ++i) {
        Data_Asset::SceneItemOut entry;
        entry.id = static_cast<int>(i);
        entry.itemId = itemIds[i];
        entry.itemNum = 30;
        // Entries stand 3 apart along x: the third has id 2 and lies at (6, 0, 5).
        entry.pos = Vector3(3.0f * static_cast<float>(i), 0, 5);
        list.push_back(entry);
    }
    return list;
}

std::vector<Ref<Object>> ItemTest::ChildrenNamed(const Object& parent, std::string_view prefix) {
    std::vector<Ref<Object>> found;
    for (const auto& child : parent.Children()) {
        if (child->Name().starts_with(prefix)) found.emplace_back(child.get());
    }
    return found;
}
