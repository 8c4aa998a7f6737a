#version 300 es
// A soft round spot unless a texture is given ("_Round" 0 turns the spot off).
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Round;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
    vec4 color = v_color * _Color * texture(_MainTex, v_uv);
    float spot = 1.0 - smoothstep(0.2, 0.5, length(v_uv - 0.5));
    color.a *= mix(1.0, spot, _Round);
    o_color = color;
}
