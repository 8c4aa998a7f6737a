/*
 * Checks the handles through which an editor gizmo reads and changes the circle or outline of
 * another object, and how a forest makes itself known to the bots' map data. The objects are
 * spawned from small JSON trees, so the values in the text are the ones expected back. A gizmo
 * finds its handler by path and passes reads and writes on to it. Whether a write lasts is up to
 * the handler: the scenery components drop it, HandlerTest stores it.
 */
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "Level/Scenery/G_Forest.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "Level/Scenery/GizmosScene.h"
#include "Level/Scenery/HandlerTest.h"
#include "Level/Scenery/SceneryComponents.h"
#include "support/EngineTest.h"

#include <algorithm>

namespace {

class SceneHandleTest : public EngineTest {
protected:
    // The component types have to be registered before Spawn, which creates them by the names in
    // the JSON.
    SceneHandleTest() { AddSceneryComponents(components); }
};

TEST_F(SceneHandleTest, TheCircleObjectsShowTheirOwnCirclesAndIgnoreWrites) {
    const Ref<Object> root = Spawn(R"({"name": "Map", "children": [
        {"name": "Area", "position": [1, 0, 2], "components": {"G_PathArea": {"CheckRadius": 30}}},
        {"name": "Forest", "position": [3, 0, 4], "components": {"G_Forest": {"CheckRadius": 12}}},
        {"name": "Tree", "position": [5, 0, 6], "components": {"G_BlendObjCtrl": {"ChackRadius": 4}}},
        {"name": "House", "position": [7, 0, 8], "components": {"G_buildingCtrl": {"ChackRadius": 6, "CenterTran": "Door"}},
         "children": [{"name": "Door", "position": [0, 0, -3]}]},
        {"name": "Hut", "position": [9, 0, 1], "components": {"G_buildingCtrl": {"ChackRadius": 5}}}
    ]})");
    struct Case {
        const char* object;
        float radius;
        Vector3 centre;
    };
    // House takes its centre from the child that CenterTran names: (7, 0, 8) + (0, 0, -3) = (7, 0,
    // 5). Hut has no CenterTran and falls back to its own position.
    const Case cases[] = {{"Area", 30, {1, 0, 2}},
                          {"Forest", 12, {3, 0, 4}},
                          {"Tree", 4, {5, 0, 6}},
                          {"House", 6, {7, 0, 5}},  // its centre object
                          {"Hut", 5, {9, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        Object& object = root->At(c.object);
        ISceneHandlerCricle* circle = nullptr;
        // Looking for the interface and not for a concrete type lets one loop serve all the
        // component types here. The first component that implements it is taken.
        for (const auto& component : object.Components()) {
            if (!circle) circle = dynamic_cast<ISceneHandlerCricle*>(component.get());
        }
        ASSERT_TRUE(circle);
        // None of the written values equals an expected one, so a setter that kept its value would
        // show in the reads below.
        circle->cricleRadius(99);
        circle->cricleNormal(kRight);
        circle->criclePos({50, 50, 50});
        EXPECT_EQ(circle->cricleRadius(), c.radius);
        EXPECT_EQ(circle->cricleNormal(), kUp);
        EXPECT_EQ(circle->criclePos(), c.centre);
    }
}

TEST_F(SceneHandleTest, TheEditorsGizmoPassesValuesThroughToItsHandler) {
    // Handler paths start at the gizmo's own object, so `../Handle` goes up to Editor and down to
    // the sibling.
    const Ref<Object> root = Spawn(R"({"name": "Editor", "children": [
        {"name": "Handle", "components": {"HandlerTest": {"radius": 2, "vectex": [[0, 0, 0], [1, 0, 0], [1, 0, 1]]}}},
        {"name": "Area", "position": [4, 0, 4], "components": {"G_PathArea": {"CheckRadius": 8}}},
        {"name": "OnHandle", "components": {"GizmosScene": {"drawMode": "anomalisti", "wireColor": "#FF0000",
                                                            "soliderColor": "#00FF0080", "handler": "../Handle"}}},
        {"name": "OnArea", "components": {"GizmosScene": {"drawMode": "cricle", "handler": "../Area"}}}
    ]})");
    HandlerTest& handle = root->Get<HandlerTest>("Handle");
    EXPECT_EQ(handle.normal, kUp) << "up at creation";
    EXPECT_EQ(handle.Pos, Vector3());

    GizmosScene& onHandle = root->Get<GizmosScene>("OnHandle");
    EXPECT_EQ(onHandle.drawMode, HandlerDrawMode::anomalisti);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(onHandle.soliderColor, Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(onHandle.CricleRadius(), 2);
    EXPECT_EQ(onHandle.Vectexs().size(), 3u);
    // Written through the gizmo and read from the component, so the checks below fail if the gizmo
    // kept the values to itself.
    onHandle.CricleRadius(3);
    onHandle.CricleNormal(kForward);
    onHandle.CriclePos({1, 2, 3});
    onHandle.Vectexs({{5, 0, 5}});
    EXPECT_EQ(handle.radius, 3) << "a handler keeps what the editor writes";
    EXPECT_EQ(handle.normal, kForward);
    EXPECT_EQ(handle.Pos, Vector3(1, 2, 3));
    EXPECT_EQ(handle.vectex, std::vector<Vector3>{Vector3(5, 0, 5)});

    GizmosScene& onArea = root->Get<GizmosScene>("OnArea");
    EXPECT_EQ(onArea.CricleRadius(), 8);
    EXPECT_EQ(onArea.CriclePos(), Vector3(4, 0, 4));
    EXPECT_TRUE(onArea.Vectexs().empty()) << "an area has no outline";
}

TEST_F(SceneHandleTest, AGizmoWithoutASceneHandleIsAContentError) {
    // The path leads to an existing object, but Plain has no component that could act as a
    // handler. The error comes at the spawn and not at the first use of the gizmo.
    EXPECT_THROW(Spawn(R"({"name": "Editor", "children": [{"name": "Plain"},
        {"name": "Gizmo", "components": {"GizmosScene": {"handler": "../Plain"}}}]})"),
                 std::exception);
}

TEST_F(SceneHandleTest, AForestRegistersItselfAtItsFirstFrameAndThenRests) {
    // Added before the first frame, in which the forest looks for the map data to register with.
    components.Add<G_AI_MapDataMgr>();
    const Ref<Object> forest = Spawn(R"({"name": "Woods", "position": [-40, 0, 40],
                                        "components": {"G_Forest": {"CheckRadius": 12}}})");
    Step();
    const Ref<G_Forest> woods = forest->GetComponent<G_Forest>();
    // A reference and not a copy, so the size read after three more frames would show a second
    // registration.
    const std::vector<Ref<G_Forest>>& forests = G_AI_MapDataMgr::Instance()->AllForestAreas;
    EXPECT_EQ(std::count(forests.begin(), forests.end(), woods), 1);
    EXPECT_FALSE(woods->IsEnabled());
    Step(3);
    EXPECT_EQ(forests.size(), 1u);
    // The point is 5 from the forest's centre, within its radius of 12.
    EXPECT_TRUE(G_AI_MapDataMgr::Instance()->CheckInForest({-35, 0, 40}));
}

}  // namespace
