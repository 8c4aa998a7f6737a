#version 300 es
// The fog's edge wall: violet, bright and dense at its foot, thinning upwards, with streaks that wander along the
// ring and bands that rise, so the wall reads as moving gas from the ground and from the air. Unlit, one pass.
precision highp float;

uniform vec4 _Color;
uniform float u_time;

in vec2 v_uv;
in highp vec3 v_world;
out vec4 o_color;

const vec3 kFogColor = vec3(0.48, 0.25, 0.75);
const vec3 kFootColor = vec3(0.86, 0.68, 1.0);
const float kRiseSpeed = 0.35;
const float kBands = 2.0;

void main() {
    float h = v_uv.y;
    float along = v_world.x * 0.9 + v_world.z * 0.7;
    float streak = 0.5 + 0.5 * sin(along + u_time * 1.3 - h * 3.0) * sin(along * 0.37 - u_time * 0.8);
    float rise = fract(h * kBands - u_time * kRiseSpeed);
    float band = smoothstep(0.0, 0.5, rise) * smoothstep(1.0, 0.5, rise);
    float fade = pow(1.0 - h, 1.6);
    float alpha = fade * (0.5 + 0.3 * streak + 0.2 * band);
    float foot = pow(1.0 - h, 5.0);
    vec3 colour = mix(kFogColor, kFootColor, min(foot * 0.8 + band * 0.15, 1.0));
    o_color = vec4(colour * _Color.rgb, alpha * _Color.a);
}
