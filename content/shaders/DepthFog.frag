#version 300 es
// Ground fog from the depth texture ("_MainTex"): each pixel's point in the world is found again through
// "_CurrentInverseVP", and the fog thickens with its distance from the ground along the look ("_CurrentDir" leans it
// the way the player faces) and with its depth.
precision highp float;

uniform sampler2D _MainTex;
uniform mat4 _CurrentInverseVP;
uniform vec4 _CurrentDir;
uniform vec4 _FogColor;
uniform float _FogHeight;

in vec2 v_uv;
out vec4 o_color;

const vec3 kDefaultFog = vec3(0.80, 0.86, 0.92);
const float kDefaultHeight = 6.0;
const float kLean = 0.15;

void main() {
    float depth = texture(_MainTex, v_uv).r;
    vec4 clip = vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    vec4 world = _CurrentInverseVP * clip;
    world /= world.w;
    float height = _FogHeight > 0.0 ? _FogHeight : kDefaultHeight;
    float lean = dot(normalize(world.xz + vec2(1e-4)), _CurrentDir.xz) * kLean;
    float fog = clamp(1.0 - world.y / height + lean, 0.0, 1.0) * smoothstep(0.2, 1.0, depth);
    vec3 tint = _FogColor.a > 0.0 ? _FogColor.rgb : kDefaultFog;
    o_color = vec4(tint, fog);
}
