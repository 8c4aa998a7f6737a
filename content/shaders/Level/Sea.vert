#version 300 es
// The open sea: a flat plane far wider than the island.
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_viewProj;

out highp vec2 v_world;
out vec4 v_color;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xz;
    v_color = a_color;
    gl_Position = u_viewProj * world;
}
