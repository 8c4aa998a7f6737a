#version 300 es
// Lit surfaces: the vertex colour times "_Color" times "_MainTex". Drawn one at a time (u_model) or many copies of one
// mesh in one call (u_instanced, each copy's pose in a_instanceModel).
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_instanceModel;
layout(location = 8) in mat3 a_instanceNormal;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform float u_instanced;
uniform vec4 _MainTex_ST;
// 1 lays "_MainTex" over the world's ground plane (x, z) in place of the mesh's own uv, so that one texture spans
// many pieces of ground; 0 (unset) keeps the mesh's uv.
uniform float _WorldUv;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;

void main() {
    bool instanced = u_instanced > 0.5;
    vec4 world = (instanced ? a_instanceModel : u_model) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = (instanced ? a_instanceNormal : u_normalMatrix) * a_normal;
    v_color = a_color;
    v_uv = mix(a_uv, world.xz, _WorldUv) * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_viewProj * world;
}
