#version 300 es
// The fog's edge wall: a ring of quads, uv y from its foot (0) to its top (1).
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProj;

out vec2 v_uv;
out highp vec3 v_world;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_world = world.xyz;
    gl_Position = u_viewProj * world;
}
