#version 300 es
// The open sea: its colour as it looks in the sun (the vertex colour times "_Color", unlit), with slow swells of
// lighter water drifting across it. Two sines and a smoothstep a pixel; no light, no shadow, no texture.
precision highp float;

uniform vec4 _Color;
uniform float u_time;

in highp vec2 v_world;
in vec4 v_color;
out vec4 o_color;

const float kSwell = 0.14;  // how much lighter the crest of a swell is

void main() {
    vec2 p = v_world;
    float a = sin(p.x * 0.11 + u_time * 0.7 + 1.7 * sin(p.y * 0.07 + u_time * 0.35));
    float b = sin(p.y * 0.13 - u_time * 0.55 + 1.3 * sin(p.x * 0.05 - u_time * 0.25));
    float crest = smoothstep(0.55, 0.98, a * b);
    vec3 colour = (v_color * _Color).rgb;
    o_color = vec4(colour + (vec3(1.0) - colour) * crest * kSwell, 1.0);
}
