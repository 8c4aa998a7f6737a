#version 300 es
// The ground's light, for a surface that faces straight up: the ambient, the sky light with its shadow map, and up to
// four point or spot lights, one of them with a line-of-sight mask and one spot light with a shadow map. It is the
// lit surfaces' light with the normal fixed, which saves the ground, most of every picture, a normal per pixel.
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

in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

// Shadow maps are read a little above the ground, so that it doesn't shadow itself.
const vec3 kLookupLift = vec3(0.0, 0.06, 0.0);
const float kSpotEdge = 0.04;
const float kShadowSpread = 1.5;

float SkyLit() {
    if (u_skyShadowOn <= 0.0) return 1.0;
    vec3 p = (u_skyMatrix * vec4(v_world + kLookupLift, 1.0)).xyz;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    // Four filtered lookups on a turned square about a texel and a half out, as on the lit surfaces, so that a
    // shadow's edge runs on unbroken from a wall's foot over the ground.
    vec2 texel = vec2(1.0) / vec2(textureSize(u_skyShadow, 0));
    vec2 a = vec2(kShadowSpread, kShadowSpread * 0.35) * texel;
    vec2 b = vec2(-a.y, a.x);  // the map is square
    float lit = texture(u_skyShadow, p + vec3(a, 0.0)) + texture(u_skyShadow, p - vec3(a, 0.0)) +
                texture(u_skyShadow, p + vec3(b, 0.0)) + texture(u_skyShadow, p - vec3(b, 0.0));
    return mix(1.0, lit * 0.25, u_skyShadowOn);
}

float SpotLit() {
    vec4 p = u_spotMatrix * vec4(v_world + kLookupLift, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec3 q = p.xyz / p.w;
    if (any(lessThan(q, vec3(0.0))) || any(greaterThan(q, vec3(1.0)))) return 1.0;
    return texture(u_spotShadow, q);
}

float SightLit() {
    vec2 uv = (v_world.xz - u_sightArea.xy) * u_sightArea.z + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 1.0;
    return texture(u_sightMap, uv).r;
}

void main() {
    vec4 base = v_color * _Color * texture(_MainTex, v_uv);
    vec3 light = u_ambient;
    float facing = max(u_skyDir.y, 0.0);
    if (facing > 0.0) light += u_skyColor * facing * SkyLit();
    for (int i = 0; i < 4; ++i) {
        if (i >= u_lightCount) break;
        vec3 toLight = u_lightPos[i].xyz - v_world;
        float distance = length(toLight);
        vec3 direction = toLight / max(distance, 1e-4);
        float near = distance / u_lightPos[i].w;
        float falloff = clamp(1.0 - near * near, 0.0, 1.0);
        // Wrapped as on the lit surfaces, so that a light low over the ground still lights it evenly.
        float amount = clamp(direction.y * 0.5 + 0.5, 0.0, 1.0) * falloff * falloff;
        if (u_lightSpot[i].w > -1.5) {
            amount *= smoothstep(u_lightSpot[i].w, u_lightSpot[i].w + kSpotEdge, dot(-direction, u_lightSpot[i].xyz));
        }
        if (u_lightSight[i] > 0.0 && amount > 0.0) amount *= mix(1.0, SightLit(), u_lightSight[i]);
        if (u_lightShadow[i] > 0.0 && amount > 0.0) amount *= mix(1.0, SpotLit(), u_lightShadow[i]);
        light += u_lightColor[i].rgb * amount;
    }
    o_color = vec4(base.rgb * light, base.a);
}
