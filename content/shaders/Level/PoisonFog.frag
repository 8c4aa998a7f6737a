#version 300 es
// The poison fog seen from above: clear inside the safe circle, a bright rim exactly on it, a dense band just outside
// that thins into the violet haze of the texture, which drifts slowly. The circle's distance comes from the scaled
// texture's coordinates (1 on the rim) times the radius in world units, so the rim is as sharp at 10 as at 400.
// Inside the circle nothing is blended: the fragment is dropped.
precision highp float;

uniform vec4 _Color;
uniform sampler2D _BlendTex;
uniform float _FogRadius;
uniform float u_time;

in highp vec2 v_uv;
in highp vec2 v_world;
out vec4 o_color;

const vec3 kFogColor = vec3(0.46, 0.08, 0.87);  // strong, so that over grass it reads as the fog's violet
const vec3 kRimColor = vec3(0.94, 0.82, 1.0);
const float kRimOut = 0.3;     // the rim's middle, outside the circle
const float kRimHalf = 0.35;   // and its half width
const float kBandFade = 0.22;  // how fast the dense band thins, per unit
const float kBandAlpha = 0.2;
const float kHazeAlpha = 0.72;
const float kInnerReach = 2.5;  // a faint tint inside the rim, so the edge reads as a wall's foot
const float kInnerAlpha = 0.16;

void main() {
    float dist = (length(v_uv - 0.5) * 2.0 - 1.0) * _FogRadius;
    if (dist < -kInnerReach) discard;
    vec2 inside = clamp(v_uv, 0.0, 1.0);
    float beyond = step(0.0001, abs(inside.x - v_uv.x) + abs(inside.y - v_uv.y));
    vec4 fog = mix(texture(_BlendTex, inside), texture(_BlendTex, vec2(0.0)), beyond);
    float outside = step(0.0, dist);
    float drift = 0.84 + 0.16 * sin(v_world.x * 0.05 + u_time * 0.5 + 2.0 * sin(v_world.y * 0.04 + u_time * 0.3)) *
                             sin(v_world.y * 0.06 - u_time * 0.4 + 2.0 * sin(v_world.x * 0.03));
    float band = exp(-max(dist, 0.0) * kBandFade) * kBandAlpha * outside;
    float haze = max(fog.a, kHazeAlpha) * drift * outside + band;
    float rim = 1.0 - smoothstep(0.0, kRimHalf, abs(dist - kRimOut));
    float inner = smoothstep(-kInnerReach, 0.0, dist) * (1.0 - outside) * kInnerAlpha;
    float alpha = max(max(haze, rim * 0.9), inner) * _Color.a;
    // Where the texture is clear its colour says nothing (it may be stored without it).
    vec3 base = mix(kFogColor, fog.rgb, step(0.2, fog.a)) * _Color.rgb;
    vec3 colour = mix(base, kRimColor, max(rim, 0.35 * band / kBandAlpha));
    o_color = vec4(colour, min(alpha, 1.0));
}
