#version 300 es
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
    o_color = v_color * _Color * texture(_MainTex, v_uv);
}
