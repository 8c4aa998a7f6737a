#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraPass.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Shader.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <map>
#include <unordered_map>

namespace {

/// How far the sky light's shadows reach from the camera, and how far behind the view casters may stand.
constexpr float kSkyShadowDistance = 80;
constexpr float kCasterReach = 60;
/// A spot light's shadow map starts this far from the light, and covers cones up to this angle.
constexpr float kSpotNear = 0.1f;
constexpr float kWidestSpot = 170;
/// Pushes depth away from the light in the shadow map, against shadow acne.
constexpr float kDepthSlopeBias = 2;
constexpr float kDepthUnitBias = 4;
/// Positions that count as one where occluder outlines meet, in world units.
constexpr float kOutlineWeld = 1e-3f;
/// Occluders whose top faces up more than this give an outline.
constexpr float kTopFacing = 0.01f;

/// The heights between which the sky light's shadows are worth their texels: a top-down view sees the ground through
/// them, so the shadow map covers only the part of the view that lies there.
constexpr float kShadowFloor = -2;
constexpr float kShadowCeiling = 8;

const Matrix4 kTextureBias{0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};

const Shader& FlatShader() {
    static const std::shared_ptr<Shader> shader = Shader::FromSource("Engine/Flat",
                                                                     R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * u_model * vec4(a_position, 1.0); }
)",
                                                                     R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 0.0, 1.0); }
)");
    return *shader;
}

/// The corners of what the camera sees up to `distance`, in the world.
std::array<Vector3, 8> ViewCorners(const Camera& camera, float distance) {
    const float nearPlane = camera.NearClipPlane();
    const float farPlane = std::min(camera.FarClipPlane(), nearPlane + distance);
    const float aspect = camera.Aspect();
    Matrix4 projection;
    if (camera.Orthographic()) {
        const float size = camera.OrthographicSize();
        projection = glm::orthoLH_NO(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    } else {
        projection = glm::perspectiveLH_NO(camera.FieldOfView() * kDegToRad, aspect, nearPlane, farPlane);
    }
    const Matrix4 inverse = glm::inverse(projection * camera.WorldToCameraMatrix());
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector4 point = inverse * Vector4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = Vector3(point) / point.w;
    }
    return corners;
}

/// The points where the view's four edges from near to far pass through the heights that shadows matter at; all
/// eight corners when an edge misses them, as a view across the ground has it.
std::vector<Vector3> ShadowedView(const std::array<Vector3, 8>& corners) {
    std::vector<Vector3> points;
    for (int i = 0; i < 4; ++i) {
        const Vector3 from = corners[i];
        const Vector3 to = corners[i | 4];
        const float rise = to.y - from.y;
        float enter = 0, leave = 1;
        if (std::abs(rise) < 1e-6f) {
            if (from.y < kShadowFloor || from.y > kShadowCeiling) return {corners.begin(), corners.end()};
        } else {
            const float a = (kShadowFloor - from.y) / rise;
            const float b = (kShadowCeiling - from.y) / rise;
            enter = std::max(0.0f, std::min(a, b));
            leave = std::min(1.0f, std::max(a, b));
            if (enter >= leave) return {corners.begin(), corners.end()};
        }
        points.push_back(from + (to - from) * enter);
        points.push_back(from + (to - from) * leave);
    }
    return points;
}

/// Draws the meshes with a shader that writes depth or black, ignoring their materials.
void DrawPlain(const DrawList& list, const Matrix4& viewProjection) {
    const Shader& shader = FlatShader();
    shader.Use();
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(viewProjection));
    for (const DrawList::Item& item : list.Items()) {
        if (item.material->IsTransparent()) continue;
        glUniformMatrix4fv(shader.Location(Builtin::model), 1, GL_FALSE, glm::value_ptr(item.model));
        item.mesh->Draw();
    }
}

/// An edge of an outline seen from above, with the direction that points out of the shape.
struct OutlineEdge {
    Vector2 a, b;
    Vector2 outward;
};

struct WeldKey {
    long long x, z;
    auto operator<=>(const WeldKey&) const = default;
};

WeldKey Weld(Vector2 point) {
    return {std::llround(point.x / kOutlineWeld), std::llround(point.y / kOutlineWeld)};
}

/// The edges of the up-facing triangles that no other such triangle shares: the outline seen from above. Each edge
/// keeps the direction that points out of its triangle.
void AddOutline(const Mesh& mesh, const Matrix4& model, std::vector<OutlineEdge>& outline) {
    struct Edge {
        OutlineEdge edge;
        int count = 0;
    };
    std::map<std::pair<WeldKey, WeldKey>, Edge> edges;
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 corner[3];
        for (int k = 0; k < 3; ++k) corner[k] = Vector3(model * Vector4(vertices[indices[i + k]].position, 1));
        const Vector3 normal = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
        if (normal.y <= kTopFacing * Length(normal)) continue;
        for (int k = 0; k < 3; ++k) {
            const Vector2 a(corner[k].x, corner[k].z);
            const Vector2 b(corner[(k + 1) % 3].x, corner[(k + 1) % 3].z);
            const Vector2 third(corner[(k + 2) % 3].x, corner[(k + 2) % 3].z);
            WeldKey ka = Weld(a), kb = Weld(b);
            if (kb < ka) std::swap(ka, kb);
            Edge& edge = edges[{ka, kb}];
            const Vector2 along = b - a;
            Vector2 outward(along.y, -along.x);
            if (glm::dot(outward, third - a) > 0) outward = -outward;
            edge = {{a, b, outward}, edge.count + 1};
        }
    }
    for (const auto& [key, edge] : edges) {
        if (edge.count == 1) outline.push_back(edge.edge);
    }
}

/// The outlines of the occluders, by renderer, with the mesh and pose they were made from: walls seldom move while
/// the light that they block follows a player.
struct OutlineCache {
    struct Entry {
        Ref<Renderer> renderer;
        const Mesh* mesh = nullptr;
        Matrix4 model{0};
        std::vector<OutlineEdge> edges;
    };
    std::unordered_map<uint64_t, Entry> byRenderer;
    int sweptInFrame = -1;

    const std::vector<OutlineEdge>& Get(const Renderer& renderer, const Mesh& mesh) {
        const Ref<Renderer> ref(const_cast<Renderer&>(renderer));
        Entry& entry = byRenderer[ref.Id()];
        const Matrix4& model = renderer.Owner().LocalToWorld();
        if (entry.mesh != &mesh || entry.model != model) {
            entry = {ref, &mesh, model, {}};
            AddOutline(mesh, model, entry.edges);
        }
        return entry.edges;
    }

    /// Forgets the renderers that are gone, once a frame.
    void Sweep() {
        if (sweptInFrame == Time::Frame()) return;
        sweptInFrame = Time::Frame();
        std::erase_if(byRenderer, [](const auto& entry) { return !entry.second.renderer; });
    }
};

/// What a shadow target was last drawn from, by light. A render path renders one camera several times a frame, and
/// each render would otherwise draw the same shadows again.
struct ShadowCache {
    std::unordered_map<uint64_t, uint64_t> drawnFrom;

    /// Whether the light's target holds what `key` describes; if not, it will once the caller has drawn it.
    bool Holds(const Light& light, uint64_t key) {
        uint64_t& known = drawnFrom[Ref<Light>(const_cast<Light&>(light)).Id()];
        const bool holds = known == key;
        known = key;
        return holds;
    }
};

/// FNV-1a over what a shadow is drawn from.
class Fingerprint {
public:
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
    }
    uint64_t Value() const { return hash_; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash_ = 14695981039346656037ull;
};

/// Draws the depth of the light's shadow casters that `view` sees into its shadow map, unless the map holds them.
void DrawDepthMap(Light& light, const ViewInfo& view) {
    RenderTexture& map = light.ShadowTarget();
    DrawList casters;
    casters.SetViewer(view);
    const Frustum frustum(view.viewProjection);
    for (const Ref<Renderer>& ref : RenderWorld::Get().renderers) {
        Renderer* renderer = ref.Get();
        if (!renderer || !renderer->IsLive() || !renderer->CastShadows()) continue;
        if (!(light.CullingMask() & LayerBit(renderer->Owner().Layer()))) continue;
        if (!frustum.Intersects(renderer->WorldBounds())) continue;
        Faults::Contain(renderer, [&] { renderer->Submit(casters, view); });
    }
    // Meshes that change in place (lines, particles) cast no shadows unless told to, so a mesh and its pose say
    // what a caster looks like.
    Fingerprint drawn;
    drawn.Add(view.viewProjection);
    drawn.Add(map.Handle());
    for (const DrawList::Item& item : casters.Items()) {
        drawn.Add(item.mesh);
        drawn.Add(item.model);
    }
    if (Runtime::Service<ShadowCache>().Holds(light, drawn.Value())) return;
    map.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kDepthSlopeBias, kDepthUnitBias);
    DrawPlain(casters, view.viewProjection);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glBindTexture(GL_TEXTURE_2D, map.Handle());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

namespace ShadowPasses {

Matrix4 RenderSkyShadow(const Camera& camera, Light& light) {
    RenderTexture& map = light.ShadowTarget();
    const Quaternion rotation = LookRotation(light.Owner().Forward());
    const Matrix4 lightView = glm::inverse(PoseMatrix(Vector3(0), rotation, Vector3(1)));
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : ShadowedView(ViewCorners(camera, kSkyShadowDistance))) {
        const Vector3 local = Vector3(lightView * Vector4(corner, 1));
        low = glm::min(low, local);
        high = glm::max(high, local);
    }
    low.z -= kCasterReach;
    // Whole texels, so that the shadows' edges stand still while the camera moves.
    const Vector2 texel = Vector2(high - low) / static_cast<float>(map.Width());
    low = Vector3(glm::floor(Vector2(low) / texel) * texel, low.z);
    high = Vector3(glm::ceil(Vector2(high) / texel) * texel, high.z);
    const Matrix4 viewProjection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * lightView;

    const ViewInfo view{Vector3(glm::inverse(lightView)[3]),
                        rotation * kForward,
                        rotation * kUp,
                        rotation * kRight,
                        viewProjection,
                        true};
    DrawDepthMap(light, view);
    return kTextureBias * viewProjection;
}

Matrix4 RenderSpotShadow(Light& light) {
    const Object& owner = light.Owner();
    const Quaternion rotation = owner.Rotation();
    const Matrix4 lightView = glm::inverse(PoseMatrix(owner.Position(), rotation, Vector3(1)));
    const float range = std::max(light.Range(), kSpotNear * 2);
    const float angle = Clamp(light.SpotAngle(), 1, kWidestSpot);
    const Matrix4 viewProjection = glm::perspectiveLH_NO(angle * kDegToRad, 1.0f, kSpotNear, range) * lightView;
    DrawDepthMap(light,
                 {owner.Position(), rotation * kForward, rotation * kUp, rotation * kRight, viewProjection, false});
    return kTextureBias * viewProjection;
}

Vector4 RenderSightMask(Light& light) {
    RenderTexture& mask = light.ShadowTarget();
    const Vector3 position = light.Owner().Position();
    const Vector2 centre(position.x, position.z);
    const float reach = std::max(light.Range(), 1e-3f);

    std::vector<OutlineEdge> outline;
    OutlineCache& outlines = Runtime::Service<OutlineCache>();
    outlines.Sweep();
    Fingerprint drawn;
    drawn.Add(centre);
    drawn.Add(reach);
    drawn.Add(mask.Handle());
    for (const Ref<Renderer>& ref : RenderWorld::Get().renderers) {
        const Renderer* renderer = ref.Get();
        if (!renderer || !renderer->IsLive()) continue;
        const Mesh* occluder = renderer->SightOccluder();
        if (!occluder || !(light.CullingMask() & LayerBit(renderer->Owner().Layer()))) continue;
        const Bounds bounds = renderer->WorldBounds();
        const Vector2 nearest =
            glm::clamp(centre, Vector2(bounds.min.x, bounds.min.z), Vector2(bounds.max.x, bounds.max.z));
        if (Distance(nearest, centre) > reach) continue;
        const std::vector<OutlineEdge>& edges = outlines.Get(*renderer, *occluder);
        outline.insert(outline.end(), edges.begin(), edges.end());
        drawn.Add(occluder);
        drawn.Add(renderer->Owner().LocalToWorld());
    }
    const Vector4 area{centre.x, centre.y, 1 / (2 * reach), 0};
    if (Runtime::Service<ShadowCache>().Holds(light, drawn.Value())) return area;

    // Each edge that faces away from the light is pulled out past the mask's edge.
    const float far = reach * 4;
    Mesh volume;
    std::vector<Mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const auto& [a, b, outward] : outline) {
        if (glm::dot(outward, (a + b) * 0.5f - centre) <= 0) continue;
        const Vector2 farA = a + Normalized(a - centre) * far;
        const Vector2 farB = b + Normalized(b - centre) * far;
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const Vector2& p : {a, b, farB, farA}) vertices.push_back({{p.x, 0, p.y}});
        for (const uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    }
    volume.Set(std::move(vertices), std::move(indices));

    // The mask's space: x and z around the light, from -1 to 1 over twice its range.
    Matrix4 toMask(0);
    toMask[0][0] = 1 / reach;
    toMask[2][1] = 1 / reach;
    toMask[3] = Vector4(-centre.x / reach, -centre.y / reach, 0, 1);

    mask.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Shader& shader = FlatShader();
    shader.Use();
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(toMask));
    glUniformMatrix4fv(shader.Location(Builtin::model), 1, GL_FALSE, glm::value_ptr(Matrix4(1)));
    volume.Draw();
    return area;
}

}  // namespace ShadowPasses
