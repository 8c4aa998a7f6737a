#version 300 es
// Surfaces that no light touches: sprites, text, lines, particles, full-screen passes. Drawn one at a time (u_model)
// or many copies of one mesh in one call (u_instanced, each copy's pose in a_instanceModel).
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_instanceModel;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform float u_instanced;
uniform vec4 _MainTex_ST;

out vec4 v_color;
out vec2 v_uv;

void main() {
    v_color = a_color;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    mat4 model = u_instanced > 0.5 ? a_instanceModel : u_model;
    gl_Position = u_viewProj * model * vec4(a_position, 1.0);
}
