#version 300 es
// Ambient, one sky light with a shadow map, and up to four point or spot lights, one of them with a line-of-sight
// mask and one spot light with a shadow map; a haze outside a circle of clear air. Kept to one pass and few lookups: the software rasteriser pays for every instruction on every pixel.
precision highp float;
precision highp sampler2DShadow;

uniform vec4 _Color;
uniform sampler2D _MainTex;

uniform vec3 u_ambient;
uniform vec3 u_skyDir;
uniform vec3 u_skyColor;
uniform float u_skyShadowOn;
uniform mat4 u_skyMatrix;
uniform sampler2DShadow u_skyShadow;

uniform int u_lightCount;
uniform vec4 u_lightPos[4];    // position, range
uniform vec4 u_lightColor[4];
uniform vec4 u_lightSpot[4];   // axis, cosine of the half angle (below -1 for a point light)
uniform float u_lightSight[4]; // strength of the sight mask's shadow
uniform float u_lightShadow[4]; // strength of the spot shadow map's shadow
uniform sampler2DShadow u_spotShadow;
uniform mat4 u_spotMatrix;
uniform sampler2D u_sightMap;
uniform vec4 u_sightArea;      // centre x, centre z, 1 / width

// A world's haze, a global property: clear air within a circle (centre x, centre z, radius), thick outside it, where
// a surface takes the haze's colour by its alpha. Unset, there is none.
uniform vec4 _FogCircle;
uniform vec4 _FogHaze;

in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

const float kNormalOffset = 0.06;
const float kSpotEdge = 0.04;
const float kAmbientBase = 0.8;
const float kAmbientFromAbove = 0.2;
const float kShadowSpread = 1.5;
const float kSightClearFrom = 2.0;
const float kSightClearTo = 2.6;
const float kHazeEdge = 1.5;  // how far past the circle the haze thickens
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

float SkyLit(vec3 normal) {
    if (u_skyShadowOn <= 0.0) return 1.0;
    vec3 p = (u_skyMatrix * vec4(v_world + normal * kNormalOffset, 1.0)).xyz;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    // Four filtered lookups on a turned square about a texel and a half out: with the map's linear comparison each
    // blends four depths, so the edge fades over some three texels and reads soft at the battle camera's distance.
    vec2 texel = vec2(1.0) / vec2(textureSize(u_skyShadow, 0));
    vec2 a = vec2(kShadowSpread, kShadowSpread * 0.35) * texel;
    vec2 b = vec2(-a.y, a.x);  // the map is square
    float lit = texture(u_skyShadow, p + vec3(a, 0.0)) + texture(u_skyShadow, p - vec3(a, 0.0)) +
                texture(u_skyShadow, p + vec3(b, 0.0)) + texture(u_skyShadow, p - vec3(b, 0.0));
    return mix(1.0, lit * 0.25, u_skyShadowOn);
}

float SpotLit(vec3 normal) {
    vec4 p = u_spotMatrix * vec4(v_world + normal * kNormalOffset, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec3 q = p.xyz / p.w;
    if (any(lessThan(q, vec3(0.0))) || any(greaterThan(q, vec3(1.0)))) return 1.0;
    return texture(u_spotShadow, q);
}

// Sight is blocked at eye height: what stands higher than a fighter (roofs, the tops of walls, stones and crowns)
// is seen over the blockers, so the mask fades out above it.
float SightLit(vec3 normal) {
    vec2 uv = (v_world.xz + normal.xz * kNormalOffset - u_sightArea.xy) * u_sightArea.z + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 1.0;
    return mix(texture(u_sightMap, uv).r, 1.0, smoothstep(kSightClearFrom, kSightClearTo, v_world.y));
}

// The haze lies between the eye and the surface, so it isn't shaded; it takes only the light's strength, so that a
// surface left dark by a light stays dark.
vec3 Hazed(vec3 colour, vec3 light) {
    if (_FogHaze.a <= 0.0) return colour;
    float beyond = length(v_world.xz - _FogCircle.xy) - _FogCircle.z;
    float thick = _FogHaze.a * smoothstep(0.0, kHazeEdge, beyond);
    return mix(colour, _FogHaze.rgb * min(dot(light, kLuma), 1.0), thick);
}

void main() {
    vec4 base = v_color * _Color * texture(_MainTex, v_uv);
    vec3 normal = normalize(v_normal);
    // More of the ambient light comes from above, which sets tops apart from sides.
    vec3 light = u_ambient * (kAmbientBase + kAmbientFromAbove * normal.y);
    float facing = max(dot(normal, u_skyDir), 0.0);
    if (facing > 0.0) light += u_skyColor * facing * SkyLit(normal);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_lightCount) break;
        vec3 toLight = u_lightPos[i].xyz - v_world;
        float distance = length(toLight);
        vec3 direction = toLight / max(distance, 1e-4);
        float near = distance / u_lightPos[i].w;
        float falloff = clamp(1.0 - near * near, 0.0, 1.0);
        // Wrapped round the sides, so that a face turned across the light still catches some of it.
        float amount = clamp(dot(normal, direction) * 0.5 + 0.5, 0.0, 1.0) * falloff * falloff;
        if (u_lightSpot[i].w > -1.5) {
            amount *= smoothstep(u_lightSpot[i].w, u_lightSpot[i].w + kSpotEdge, dot(-direction, u_lightSpot[i].xyz));
        }
        if (u_lightSight[i] > 0.0 && amount > 0.0) amount *= mix(1.0, SightLit(normal), u_lightSight[i]);
        if (u_lightShadow[i] > 0.0 && amount > 0.0) amount *= mix(1.0, SpotLit(normal), u_lightShadow[i]);
        light += u_lightColor[i].rgb * amount;
    }
    o_color = vec4(Hazed(base.rgb * light, light), base.a);
}
