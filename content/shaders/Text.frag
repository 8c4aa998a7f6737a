#version 300 es
// Glyphs: the atlas holds coverage in alpha.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
    vec4 tint = v_color * _Color;
    o_color = vec4(tint.rgb, tint.a * texture(_MainTex, v_uv).a);
}
