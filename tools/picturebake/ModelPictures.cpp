#include "ModelPictures.h"

#include "PictureCamera.h"
#include "Stage.h"

#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"

#include <algorithm>
#include <array>

namespace {

constexpr Vector2Int kPortraitSize{128, 128};
constexpr Vector2Int kFullBodySize{256, 384};
constexpr int kSupersample = 4;
// Seen a little from above and from the model's left, so that the face and one shoulder show.
constexpr float kCameraPitch = 8;
constexpr float kModelTurn = -28;
constexpr float kCameraDistance = 30;
// Below the head's box the portrait shows this much again of the head's height: neck and shoulders, but never the
// lower part of the body, which a four-legged model's low head would otherwise bring in.
constexpr float kShoulderDepth = 0.4f;
constexpr float kLowestShare = 0.45f;
// Without a head, the top part of the body that the portrait shows.
constexpr float kHeadlessShare = 0.4f;
constexpr float kPortraitMargin = 1.2f;
constexpr float kFullBodyMargin = 1.05f;
// A full picture stands two by three. A model far wider than that, one with spread wings, still fills this share of its
// height at least, and what reaches out furthest runs off the sides, rather than standing small in the frame.
constexpr float kFullBodyLeastHeight = 0.6f;
// A transparent background whose colour the smoothed edges blend into: a dark outline, never a bright halo.
constexpr Color kBackground{0.08f, 0.09f, 0.12f, 0};

// A portrait is shown in a round frame: it is cut to a disc, with a soft backdrop behind the model, so that no corner
// shows past the frame and the head stands out of whatever panel is behind it.
constexpr std::string_view kDiscFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _TexelSize;
in vec2 v_uv;
out vec4 o_color;
const vec3 kBackdropTop = vec3(0.45, 0.58, 0.66);
const vec3 kBackdropBottom = vec3(0.17, 0.23, 0.27);
const float kEdgeTexels = 3.0;
void main() {
    vec4 colour = texture(_MainTex, v_uv);
    float radius = length(v_uv - 0.5) * 2.0;
    float edge = kEdgeTexels * 2.0 * _TexelSize.x;
    float inside = 1.0 - smoothstep(1.0 - edge, 1.0, radius);
    vec3 backdrop = mix(kBackdropBottom, kBackdropTop, smoothstep(0.0, 1.0, v_uv.y));
    o_color = vec4(mix(backdrop, colour.rgb, colour.a), inside);
}
)";

constexpr std::string_view kStudio = R"({
  "name": "Studio",
  "children": [
    {"name": "Ambient", "components": {"AmbientLight": {"color": "#C8D0E0", "intensity": 0.62}}},
    {"name": "Key", "rotation": [38, 150, 0],
     "components": {"Light": {"type": "directional", "color": "#FFF4E2", "intensity": 0.72}}},
    {"name": "Rim", "rotation": [20, -20, 0],
     "components": {"Light": {"type": "directional", "color": "#CFE4FF", "intensity": 0.35}}}
  ]
})";

Vector3 Corner(const Bounds& box, int index) {
    return {(index & 1) ? box.max.x : box.min.x, (index & 2) ? box.max.y : box.min.y,
            (index & 4) ? box.max.z : box.min.z};
}

/// Out of every later picture at once; the object itself goes at the end of the frame.
void Remove(Object& model) {
    model.SetActive(false);
    model.Destroy();
}

/// Points the camera at `box` from the front and sizes its view so that the box fills it, or so that it fills at least
/// `leastHeight` of the view's height, with its sides cut off.
void Frame(PictureCamera& picture, const Bounds& box, float margin, float leastHeight = 0) {
    Object& pose = picture.Pose();
    Camera& view = picture.View();
    const Quaternion rotation = Euler(kCameraPitch, 180, 0);
    pose.SetRotation(rotation);
    pose.SetPosition(box.Centre() - rotation * Vector3(0, 0, kCameraDistance));
    view.SetOrthographic(true);
    const Matrix4 toCamera = view.WorldToCameraMatrix();
    Vector2 low(1e9f), high(-1e9f);
    for (int index = 0; index < 8; ++index) {
        const Vector3 corner = Vector3(toCamera * Vector4(Corner(box, index), 1));
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    const Vector2 middle = (low + high) * 0.5f;
    pose.SetPosition(pose.Position() + rotation * Vector3(middle, 0));
    const Vector2 half = (high - low) * 0.5f;
    float size = std::max(half.y, half.x / view.Aspect());
    if (leastHeight > 0) size = std::min(size, half.y / leastHeight);
    view.SetOrthographicSize(size * margin);
    view.SetClipPlanes(0.1f, kCameraDistance * 2 + glm::length(box.Size()));
}

std::shared_ptr<Material> DiscPass() {
    return PictureCamera::FinishPass("PictureBake/PortraitDisc", kDiscFragment);
}

Bounds PortraitBox(Object& model, const Bounds& body) {
    const Ref<Object> head = Stage::FindNamed(model, "Head");
    const std::optional<Bounds> headBox = head ? Stage::DrawnBounds(*head) : std::nullopt;
    if (!headBox) {
        Bounds top = body;
        top.min.y = body.max.y - body.Size().y * kHeadlessShare;
        return top;
    }
    Bounds box = *headBox;
    box.min.y = std::max(box.min.y - headBox->Size().y * kShoulderDepth, body.min.y + body.Size().y * kLowestShare);
    return box;
}

}  // namespace

namespace ModelPictures {

void SetUpStudio() {
    Stage::Place(kStudio, "the studio's lights");
}

void Bake(const Request& request) {
    const std::shared_ptr<Template> source = Template::Load(request.model);
    if (!source) throw ContentError("there is no model " + request.model);
    const Ref<Object> model = Stage::Build(Stage::DrawingOnly(source->Root()), Vector3(0), Euler(0, kModelTurn, 0));
    const std::optional<Bounds> body = Stage::DrawnBounds(*model);
    if (!body) {
        Remove(*model);
        throw ContentError("the model " + request.model + " draws nothing");
    }
    if (!request.portrait.empty()) {
        PictureCamera picture(kPortraitSize, kSupersample, kBackground);
        picture.SetFinish(DiscPass());
        Frame(picture, PortraitBox(*model, *body), kPortraitMargin);
        picture.Save(request.portrait);
    }
    if (!request.fullBody.empty()) {
        PictureCamera picture(kFullBodySize, kSupersample, kBackground);
        Frame(picture, *body, kFullBodyMargin, kFullBodyLeastHeight);
        picture.Save(request.fullBody);
    }
    Remove(*model);
}

}  // namespace ModelPictures
