#version 300 es
// What shines brighter than its surroundings: the scene less the blurred grey around it ("_GreyTex"), kept where it
// stands well above it, for the bloom.
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _GreyTex;
uniform float _Threshold;

in vec2 v_uv;
out vec4 o_color;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kDefaultThreshold = 0.75;

void main() {
    vec3 colour = texture(_MainTex, v_uv).rgb;
    float around = texture(_GreyTex, v_uv).r;
    float threshold = max(_Threshold > 0.0 ? _Threshold : kDefaultThreshold, around);
    float bright = dot(colour, kLuma);
    float keep = smoothstep(threshold, threshold + 0.15, bright);
    o_color = vec4(colour * keep, 1.0);
}
