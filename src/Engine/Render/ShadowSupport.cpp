/*
 * Draws a list's opaque meshes with one plain shader, in as few calls as it can, and remembers by
 * light which key its shadow target was last drawn from. A shadow pass hashes what it is about to
 * draw, asks Holds, and draws only when the answer is false. The sight mask uses the same shader
 * and the same record, so state left in the shader's uniforms carries over between the passes.
 */
#include "Engine/Render/ShadowSupport.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/InstanceBatch.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshMerge.h"
#include "Engine/Render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

/// What a shadow target was last drawn from, by light. A render path renders one camera several times a frame, and
/// each render would otherwise draw the same shadows again.
struct ShadowCache {
    std::unordered_map<uint64_t, uint64_t> drawnFrom;

    bool Holds(const Light& light, uint64_t key) {
        // A reference into the map, so the comparison must come before the new key is written.
        // Keys 7, 7, 9 for one light answer false, true, false; after a false the caller has to
        // draw, as the key is already stored.
        uint64_t& known = drawnFrom[Ref<Light>(const_cast<Light&>(light)).Id()];
        const bool holds = known == key;
        known = key;
        return holds;
    }
};

}  // namespace

namespace ShadowSupport {

// Made once and shared, and compiled at its first Use. The instance matrix takes attribute
// locations 4 to 7, one for each column. Depth maps need only the position; the sight mask needs
// the black, which it draws over white.
const Shader& FlatShader() {
    static const std::shared_ptr<Shader> shader = Shader::FromSource("Engine/Flat",
                                                                     R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_instanceModel;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform float u_instanced;
void main() {
    mat4 model = u_instanced > 0.5 ? a_instanceModel : u_model;
    gl_Position = u_viewProj * model * vec4(a_position, 1.0);
}
)",
                                                                     R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0, 0.0, 0.0, 1.0); }
)");
    return *shader;
}

void DrawPlain(const DrawList& list, const Matrix4& viewProjection) {
    const Shader& shader = FlatShader();
    // Comes first because locations are known only after Use, and glUniform writes to the program
    // in use.
    shader.Use();
    glUniformMatrix4fv(shader.Location(Builtin::viewProj), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Materials don't matter here: every copy of a mesh goes into one call, and small meshes into one merge.
    std::vector<const DrawList::Item*> opaque;
    for (const DrawList::Item& item : list.Items()) {
        if (!item.material->IsTransparent()) opaque.push_back(&item);
    }
    // Brings the copies of a mesh together for the loop below: A, B, A, C becomes A, A, B, C, so A
    // is drawn once with two instances while B and C go to the merge or are drawn alone.
    std::stable_sort(opaque.begin(), opaque.end(), [](auto a, auto b) { return a->mesh < b->mesh; });
    const int instanced = shader.Location(Builtin::instanced);
    const int model = shader.Location(Builtin::model);
    const auto pose = [model](const Matrix4& m) { glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m)); };
    InstanceBatch& batch = InstanceBatch::Get();
    MeshMerge& merge = MeshMerge::Get();
    for (size_t first = 0; first < opaque.size();) {
        const Mesh* mesh = opaque[first]->mesh;
        size_t end = first + 1;
        while (end < opaque.size() && opaque[end]->mesh == mesh) ++end;
        if (end - first > 1) {
            batch.Clear();
            for (size_t i = first; i < end; ++i) batch.Add(opaque[i]->model);
            glUniform1f(instanced, 1);
            mesh->DrawInstanced(batch.Upload(), batch.Count());
            // The program keeps its uniform values, so a 1 left here would make later single
            // draws, the sight mask's among them, ignore u_model.
            glUniform1f(instanced, 0);
        } else if (MeshMerge::Fits(*mesh)) {
            merge.Add(*mesh, opaque[first]->model);
        } else {
            pose(opaque[first]->model);
            mesh->Draw();
        }
        first = end;
    }
    // Gets the same pose function as the single draws, so that merged meshes can set u_model too.
    merge.Flush(pose);
}

bool Holds(const Light& light, uint64_t key) {
    return Runtime::Service<ShadowCache>().Holds(light, key);
}

}  // namespace ShadowSupport
