#version 300 es
// A full-screen pass: drawn by a blit (identities, a quad from -1 to 1) or on the composition's panel.
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProj;

out vec2 v_uv;

void main() {
    v_uv = a_uv;
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
