#include "MapPicture.h"

#include "PictureCamera.h"
#include "Stage.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Blueprint.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr Vector2Int kMapPixels{1024, 1024};
constexpr int kSupersample = 2;
constexpr float kDefaultCovered = 600;
// Low enough that the sun's shadows, which reach only some 80 units from a camera, fall within its view; above any
// scenery all the same.
constexpr float kCameraHeight = 60;
constexpr Color kOpenSea = Color::FromBytes(31, 77, 107);

// The layers of fighters, item trays and the plane's parts.
constexpr std::array<int, 3> kMovingLayers = {8, 12, 14};

constexpr std::array<std::string_view, 15> kSceneryClasses = {
    "MeshRenderer",    "Shape",      "SpriteRenderer", "BoxCollider",    "SphereCollider",
    "CapsuleCollider", "NavArea",    "NavAgent",       "G_buildingCtrl", "G_BlendObjCtrl",
    "G_GrassCtrl",     "G_PathArea", "G_Forest",       "Animation",      "LineRenderer"};

// Even and soft, so that heights read by their shadows and no colour is washed out.
constexpr std::string_view kDaylight = R"({
  "name": "Daylight",
  "children": [
    {"name": "Ambient", "components": {"AmbientLight": {"color": "#D8DEE8", "intensity": 0.7}}},
    {"name": "Sun", "rotation": [62, -30, 0],
     "components": {"Light": {"type": "directional", "color": "#FFF6E6", "intensity": 0.45, "shadows": "hard",
                              "shadowStrength": 0.45, "shadowResolution": 2048}}}
  ]
})";

// Darkens both sides of every edge between two colours, so that cover stands out of the ground as on a drawn map.
constexpr std::string_view kEdgeFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _TexelSize;
in vec2 v_uv;
out vec4 o_color;
const float kReach = 2.0;
const float kDarkest = 0.5;
void main() {
    vec4 colour = texture(_MainTex, v_uv);
    float difference = 0.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 offset = vec2(float(x), float(y)) * _TexelSize.xy * kReach;
            difference = max(difference, length(texture(_MainTex, v_uv + offset).rgb - colour.rgb));
        }
    }
    float edge = smoothstep(0.04, 0.3, difference);
    o_color = vec4(colour.rgb * (1.0 - kDarkest * edge), colour.a);
}
)";

std::shared_ptr<Material> EdgePass() {
    return PictureCamera::FinishPass("PictureBake/MapEdges", kEdgeFragment);
}

bool IsSceneryClass(std::string_view name) {
    return std::find(kSceneryClasses.begin(), kSceneryClasses.end(), name) != kSceneryClasses.end();
}

bool OnMovingLayer(int layer) {
    return std::find(kMovingLayers.begin(), kMovingLayers.end(), layer) != kMovingLayers.end();
}

/// Whether the tree holds only scenery classes; objects on the moving layers are cut out of it as it is walked.
bool OnlyScenery(Blueprint& blueprint, int parentLayer) {
    for (const BlueprintComponent& component : blueprint.components) {
        if (!IsSceneryClass(component.type->name)) return false;
    }
    const int layer = blueprint.layer.value_or(parentLayer);
    bool scenery = true;
    std::erase_if(blueprint.children, [&](const std::shared_ptr<Blueprint>& child) {
        if (OnMovingLayer(child->layer.value_or(layer))) return true;
        scenery = scenery && OnlyScenery(*child, layer);
        return false;
    });
    return scenery;
}

std::vector<ContentNode> SceneRoots(const std::string& scene) {
    const std::optional<ContentNode> file = ContentFiles::ReadJson("scenes/" + scene + ".json");
    if (!file) throw ContentError("there is no scene " + scene);
    return file->Member("objects").Items();
}

/// The scenery of the scene, built without its behaviour.
std::vector<Ref<Object>> BuildScenery(const std::string& scene) {
    std::vector<Ref<Object>> built;
    for (const ContentNode& root : SceneRoots(scene)) {
        const std::shared_ptr<Blueprint> copy = Blueprint::Parse(root)->DeepCopy();
        if (OnMovingLayer(copy->layer.value_or(0)) || !OnlyScenery(*copy, 0)) continue;
        built.push_back(Stage::Build(Stage::DrawingOnly(*copy)));
    }
    return built;
}

}  // namespace

namespace MapPicture {

float CoveredSize(const std::string& scene) {
    for (const ContentNode& root : SceneRoots(scene)) {
        const std::optional<ContentNode> components = root.Find("components");
        const std::optional<ContentNode> manager = components ? components->Find("G_LevelMgr") : std::nullopt;
        const std::optional<ContentNode> size = manager ? manager->Find("UI_Map_Size") : std::nullopt;
        if (size) return size->AsFloat();
    }
    return kDefaultCovered;
}

void Bake(const std::string& scene, const std::string& pngPath) {
    const float covered = CoveredSize(scene);
    const Ref<Object> light = Stage::Place(kDaylight, "the map's daylight");
    const std::vector<Ref<Object>> scenery = BuildScenery(scene);
    PictureCamera picture(kMapPixels, kSupersample, kOpenSea);
    picture.Pose().SetPosition(Vector3(0, kCameraHeight, 0));
    picture.Pose().SetRotation(Euler(90, 0, 0));  // straight down, with +z at the top
    picture.SetFinish(EdgePass());
    Camera& view = picture.View();
    view.SetOrthographic(true);
    view.SetOrthographicSize(covered / 2);
    view.SetClipPlanes(0.5f, kCameraHeight * 2);
    picture.Save(pngPath);
    for (const Ref<Object>& object : scenery) object->Destroy();
    light->Destroy();
}

}  // namespace MapPicture
