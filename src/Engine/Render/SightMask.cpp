#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/CameraPass.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/ShadowSupport.h"

#include <glm/gtc/type_ptr.hpp>

#include <map>
#include <unordered_map>
#include <vector>

using ShadowSupport::Fingerprint;

namespace {

/// Positions that count as one where occluder outlines meet, in world units.
constexpr float kOutlineWeld = 1e-3f;
/// Occluders whose top faces up more than this give an outline.
constexpr float kTopFacing = 0.01f;

struct OutlineEdge {
    Vector2 a, b;
    Vector2 outward;
};

struct WeldKey {
    long long x, z;
    bool operator<(const WeldKey& other) const { return x != other.x ? x < other.x : z < other.z; }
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

/// The outline edges of every sight occluder that the light reaches, and a fingerprint of what they were drawn from.
std::vector<OutlineEdge> GatherOutline(Light& light, Vector2 centre, float reach, Fingerprint& drawn) {
    std::vector<OutlineEdge> outline;
    OutlineCache& outlines = Runtime::Service<OutlineCache>();
    outlines.Sweep();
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
    return outline;
}

/// Each edge that faces away from the light, pulled out past the mask's edge into a flat quad.
void BuildShadowVolume(const std::vector<OutlineEdge>& outline, Vector2 centre, float reach, Mesh& volume) {
    const float far = reach * 4;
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
}

/// The mask's space: x and z around the light, from -1 to 1 over twice its range.
Matrix4 MaskSpace(Vector2 centre, float reach) {
    Matrix4 toMask(0);
    toMask[0][0] = 1 / reach;
    toMask[2][1] = 1 / reach;
    toMask[3] = Vector4(-centre.x / reach, -centre.y / reach, 0, 1);
    return toMask;
}

/// Clears the mask to lit and draws the shadow volume into it as unlit.
void DrawMask(RenderTexture& mask, const Mesh& volume, const Matrix4& toMask) {
    mask.Bind();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Shader& shader = ShadowSupport::FlatShader();
    shader.Use();
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(toMask));
    glUniformMatrix4fv(shader.Location(Builtin::model), 1, GL_FALSE, glm::value_ptr(Matrix4(1)));
    volume.Draw();
}

}  // namespace

namespace ShadowPasses {

Vector4 RenderSightMask(Light& light) {
    RenderTexture& mask = light.ShadowTarget();
    const Vector3 position = light.Owner().Position();
    const Vector2 centre(position.x, position.z);
    const float reach = std::max(light.Range(), 1e-3f);

    Fingerprint drawn;
    drawn.Add(centre);
    drawn.Add(reach);
    drawn.Add(mask.Handle());
    const std::vector<OutlineEdge> outline = GatherOutline(light, centre, reach, drawn);
    const Vector4 area{centre.x, centre.y, 1 / (2 * reach), 0};
    if (ShadowSupport::Holds(light, drawn.Value())) return area;

    Mesh volume;
    BuildShadowVolume(outline, centre, reach, volume);
    DrawMask(mask, volume, MaskSpace(centre, reach));
    return area;
}
}  // namespace ShadowPasses
