#version 300 es
// Ground fog from the depth texture ("_MainTex"): each pixel's point in the world is found again through
// "_CurrentInverseVP", and the fog is the thicker the nearer the point lies to the ground ("_CurrentDir" leans it the
// way the player faces), up to "_Density".
precision highp float;

uniform sampler2D _MainTex;
uniform mat4 _CurrentInverseVP;
uniform vec4 _CurrentDir;
uniform vec4 _FogColor;
uniform float _FogHeight;
uniform float _Density;

in vec2 v_uv;
out vec4 o_color;

const vec3 kDefaultFog = vec3(0.80, 0.86, 0.92);
const float kDefaultHeight = 6.0;
const float kLean = 0.15;
const float kDefaultDensity = 0.5;

void main() {
    float depth = texture(_MainTex, v_uv).r;
    vec4 clip = vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec4 world = _CurrentInverseVP * clip;
    world /= world.w;
    float height = _FogHeight > 0.0 ? _FogHeight : kDefaultHeight;
    float lean = dot(normalize(world.xz + vec2(1e-4)), _CurrentDir.xz) * kLean;
    float density = _Density > 0.0 ? _Density : kDefaultDensity;
    float fog = clamp(1.0 - world.y / height + lean, 0.0, 1.0) * density;
    if (depth >= 1.0) fog = 0.0;  // nothing drawn there
    vec3 tint = _FogColor.a > 0.0 ? _FogColor.rgb : kDefaultFog;
    o_color = vec4(tint, fog);
}
