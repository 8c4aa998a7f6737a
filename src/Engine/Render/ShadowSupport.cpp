#include "Engine/Render/ShadowSupport.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <memory>

namespace {

/// What a shadow target was last drawn from, by light. A render path renders one camera several times a frame, and
/// each render would otherwise draw the same shadows again.
struct ShadowCache {
    std::unordered_map<uint64_t, uint64_t> drawnFrom;

    bool Holds(const Light& light, uint64_t key) {
        uint64_t& known = drawnFrom[Ref<Light>(const_cast<Light&>(light)).Id()];
        const bool holds = known == key;
        known = key;
        return holds;
    }
};

}  // namespace

namespace ShadowSupport {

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
bool Holds(const Light& light, uint64_t key) {
    return Runtime::Service<ShadowCache>().Holds(light, key);
}

}  // namespace ShadowSupport
