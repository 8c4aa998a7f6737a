#version 300 es
precision mediump float;

// Outside the texture's square the fog continues as the texture's edge, which the clamped sampler gives.
uniform vec4 _Color;
uniform sampler2D _BlendTex;
uniform float u_time;

in vec2 v_uv;
out vec4 o_color;

void main() {
    vec4 fog = texture(_BlendTex, clamp(v_uv, 0.0, 1.0));
    float drift = 0.92 + 0.08 * sin(u_time * 1.7 + v_uv.x * 9.0 + v_uv.y * 7.0);
    o_color = vec4(fog.rgb * _Color.rgb, fog.a * _Color.a * drift);
}
