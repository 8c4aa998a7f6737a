#version 300 es
// Grass blades that lean by "_MoveDir" (world units across x and z at one unit of height, times "_Bend"). A vertex
// leans by its height above the ground (height 0), so a blade's foot stays put and its top moves most; the lean
// turns the blade rather than shearing it, so it keeps its length. One inversesqrt per vertex. Straight blades share
// one material and are drawn many copies to a call (u_instanced, each copy's pose in a_instanceModel).
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 4) in mat4 a_instanceModel;
layout(location = 8) in mat3 a_instanceNormal;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform float u_instanced;
uniform vec4 _MoveDir;
uniform float _Bend;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;

void main() {
    bool instanced = u_instanced > 0.5;
    vec4 world = (instanced ? a_instanceModel : u_model) * vec4(a_position, 1.0);
    float height = max(world.y, 0.0);
    vec2 lean = _MoveDir.xz * _Bend;
    float keep = inversesqrt(1.0 + dot(lean, lean));
    world.xz += lean * height * keep;
    world.y -= height * (1.0 - keep);
    v_world = world.xyz;
    v_normal = (instanced ? a_instanceNormal : u_normalMatrix) * a_normal;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
