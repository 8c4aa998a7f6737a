#version 300 es
// One direction of a separable blur: five taps along "_offsets" (in pixels of the source), weighted as a Gaussian,
// times "_inten" where it is set.
precision mediump float;

uniform sampler2D _MainTex;
uniform vec4 _offsets;
uniform float _inten;

in vec2 v_uv;
out vec4 o_color;

const float kCentre = 0.4026;
const float kNear = 0.2442;
const float kFar = 0.0545;

void main() {
    vec2 step = _offsets.xy / vec2(textureSize(_MainTex, 0)) * 0.5;
    vec4 sum = texture(_MainTex, v_uv) * kCentre;
    sum += (texture(_MainTex, v_uv + step) + texture(_MainTex, v_uv - step)) * kNear;
    sum += (texture(_MainTex, v_uv + 2.0 * step) + texture(_MainTex, v_uv - 2.0 * step)) * kFar;
    float inten = _inten > 0.0 ? _inten : 1.0;
    o_color = vec4(sum.rgb * inten, sum.a);
}
