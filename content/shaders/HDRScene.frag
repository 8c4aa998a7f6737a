#version 300 es
// The scene with its bloom ("_BloomTex") added and its exposure eased towards a mid grey by the blurred brightness
// around each point ("_GreyTex"), then tone mapped so that the bright parts roll off rather than clip.
precision mediump float;

uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform sampler2D _GreyTex;
uniform float _Bloom;

in vec2 v_uv;
out vec4 o_color;

const float kDefaultBloom = 0.6;
const float kMidGrey = 0.5;
const float kAdapt = 0.35;

void main() {
    vec3 colour = texture(_MainTex, v_uv).rgb;
    colour += texture(_BloomTex, v_uv).rgb * (_Bloom > 0.0 ? _Bloom : kDefaultBloom);
    float around = max(texture(_GreyTex, v_uv).r, 0.05);
    colour *= mix(1.0, kMidGrey / around, kAdapt);
    colour = colour / (1.0 + colour * 0.25) * 1.25;
    o_color = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
