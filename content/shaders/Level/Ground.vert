#version 300 es
// The island's ground: the vertex colour times "_Color" times "_MainTex", laid over the world's ground plane (x, z)
// by "_MainTex_ST". The ground is one surface made of thin flat pieces, so every face of a piece, its rim too, is lit
// as ground turned to the sky: a rim thinner than a pixel then takes its own top's colour rather than showing as a
// dotted dark seam. Drawn one at a time (u_model) or many copies of one piece in one call (u_instanced).
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 4) in mat4 a_instanceModel;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform float u_instanced;
uniform vec4 _MainTex_ST;

out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;

void main() {
    vec4 world = (u_instanced > 0.5 ? a_instanceModel : u_model) * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_color = a_color;
    v_uv = world.xz * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_viewProj * world;
}
