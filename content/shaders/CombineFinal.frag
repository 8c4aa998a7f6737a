#version 300 es
// Puts the three passes together. Where the view light reaches (its lighting texture is lit) the scene shows;
// elsewhere the block map, the scene without fighters, shows dimmed and cooled, so that ground out of sight reads
// darker and the fighters on it are gone. "_AreaLightMark" 1 shows the scene everywhere, as from the plane.
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _LightingTex;
uniform sampler2D _BlockTex;
uniform vec4 _BlockTex_ST;
uniform float _AreaLightMark;

in vec2 v_uv;
out vec4 o_color;

// The view light is bright enough that most of what it reaches counts as seen; its last few units fade out.
const float kSeenFrom = 0.02;
const float kSeenTo = 0.2;
const float kEdgeSpread = 1.75;
const vec3 kOutOfSight = vec3(0.62, 0.64, 0.71);
const float kOutOfSightGrey = 0.2;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kSaturation = 1.08;
const float kContrast = 1.05;

vec3 Grade(vec3 colour) {
    float grey = dot(colour, kLuma);
    colour = mix(vec3(grey), colour, kSaturation);
    colour = (colour - 0.5) * kContrast + 0.5;
    return clamp(colour, 0.0, 1.0);
}

void main() {
    vec3 scene = texture(_MainTex, v_uv).rgb;
    // Four lookups on the diagonals, a few texels out, soften the stair steps of the sight shadows' edges.
    vec2 a = kEdgeSpread / vec2(textureSize(_LightingTex, 0));
    vec2 b = vec2(a.x, -a.y);
    vec3 lit = texture(_LightingTex, v_uv + a).rgb + texture(_LightingTex, v_uv - a).rgb +
               texture(_LightingTex, v_uv + b).rgb + texture(_LightingTex, v_uv - b).rgb;
    float seen = smoothstep(kSeenFrom, kSeenTo, 0.25 * max(lit.r, max(lit.g, lit.b)));
    seen = max(seen, clamp(_AreaLightMark, 0.0, 1.0));
    vec3 block = texture(_BlockTex, v_uv * _BlockTex_ST.xy + _BlockTex_ST.zw).rgb;
    block = mix(block, vec3(dot(block, kLuma)), kOutOfSightGrey) * kOutOfSight;
    o_color = vec4(Grade(mix(block, scene, seen)), 1.0);
}
