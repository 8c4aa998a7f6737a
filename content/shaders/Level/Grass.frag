#version 300 es
// Grass blades: the vertex colour times "_Color", lit by the ambient and the sky light with its shadow map. Blades
// are drawn from both sides, so a side faces the sky whichever way its normal points. Point lights leave grass
// alone: it belongs on a layer that the view light doesn't light.
precision highp float;
precision highp sampler2DShadow;

uniform vec4 _Color;
uniform vec3 u_ambient;
uniform vec3 u_skyDir;
uniform vec3 u_skyColor;
uniform float u_skyShadowOn;
uniform mat4 u_skyMatrix;
uniform sampler2DShadow u_skyShadow;

// The world's haze, as Lit.frag takes it.
uniform vec4 _FogCircle;
uniform vec4 _FogHaze;

in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;

const float kNormalOffset = 0.06;
const float kAmbientBase = 0.85;
const float kAmbientFromAbove = 0.15;
const float kHazeEdge = 1.5;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec3 Hazed(vec3 colour, vec3 light) {
    if (_FogHaze.a <= 0.0) return colour;
    float beyond = length(v_world.xz - _FogCircle.xy) - _FogCircle.z;
    float thick = _FogHaze.a * smoothstep(0.0, kHazeEdge, beyond);
    return mix(colour, _FogHaze.rgb * min(dot(light, kLuma), 1.0), thick);
}

float SkyLit(vec3 normal) {
    if (u_skyShadowOn <= 0.0) return 1.0;
    vec3 p = (u_skyMatrix * vec4(v_world + normal * kNormalOffset, 1.0)).xyz;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    return mix(1.0, texture(u_skyShadow, p), u_skyShadowOn);
}

void main() {
    vec4 base = v_color * _Color;
    vec3 normal = normalize(v_normal);
    if (dot(normal, u_skyDir) < 0.0) normal = -normal;
    vec3 light = u_ambient * (kAmbientBase + kAmbientFromAbove * abs(normal.y));
    light += u_skyColor * dot(normal, u_skyDir) * SkyLit(normal);
    o_color = vec4(Hazed(base.rgb * light, light), base.a);
}
