// What a see-through object hides from the player's view light is what it hides from the bots: the outline that its
// sight blocker casts stands within the colliders on the layers that stop the bots' sight, so a hut on stilts or a
// crane's arm hides nothing at eye height that a bot could see past.

#include "App/Components.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "support/EngineTest.h"

#include <string>

namespace {

/// The layers whose colliders stop the bots' sight and fire.
constexpr int kSightLayers[] = {9, 10};
/// The outline may stand this far outside a collider: the blockers are drawn as boxes of the colliders' sizes.
constexpr float kTolerance = 0.05f;

class SeeThroughSightTest : public EngineTest {
protected:
    SeeThroughSightTest() { components = GameComponents(); }
};

bool UnderACollider(const std::vector<Bounds>& colliders, Vector3 point) {
    for (const Bounds& box : colliders) {
        if (point.x >= box.min.x - kTolerance && point.x <= box.max.x + kTolerance &&
            point.z >= box.min.z - kTolerance && point.z <= box.max.z + kTolerance) {
            return true;
        }
    }
    return false;
}

TEST_F(SeeThroughSightTest, EverySightBlockerStandsWithinWhatStopsTheBotsSight) {
    int blockers = 0;
    for (const std::string& file : ContentFiles::List("templates/Level")) {
        const std::string address = "Level/" + file.substr(0, file.rfind('.'));
        const Ref<Object> object = Template::Load(address)->Instantiate();
        for (const Ref<G_BlendObjCtrl>& blend : object->GetComponentsInTree<G_BlendObjCtrl>()) {
            if (!blend->BlockLightMR) continue;
            SCOPED_TRACE(address);
            ++blockers;
            std::vector<Bounds> colliders;
            for (const Ref<Collider>& collider : object->GetComponentsInTree<Collider>()) {
                const int layer = collider->Owner().Layer();
                if (layer == kSightLayers[0] || layer == kSightLayers[1]) colliders.push_back(collider->WorldBounds());
            }
            const Mesh* outline = blend->BlockLightMR->SightOccluder();
            ASSERT_TRUE(outline);
            const Object& owner = blend->BlockLightMR->Owner();
            for (const Mesh::Vertex& vertex : outline->Vertices()) {
                const Vector3 point = owner.ToWorld(vertex.position);
                ASSERT_TRUE(UnderACollider(colliders, point)) << point.x << " " << point.z;
            }
        }
        object->Destroy();
    }
    EXPECT_GE(blockers, 7);
}

}  // namespace
