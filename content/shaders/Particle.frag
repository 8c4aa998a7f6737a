#version 300 es
// A round spot unless a texture is given ("_Round" 0 turns the spot off). "_Hard" from 0 to 1 narrows the spot's
// soft rim: 0 is a glow, 1 a flat disc with a thin soft edge, as the cartoon puffs of smoke and dust are drawn.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Round;
uniform float _Hard;

in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;

void main() {
    vec4 color = v_color * _Color * texture(_MainTex, v_uv);
    float spot = 1.0 - smoothstep(mix(0.2, 0.42, _Hard), 0.5, length(v_uv - 0.5));
    color.a *= mix(1.0, spot, _Round);
    o_color = color;
}
