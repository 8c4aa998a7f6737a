#version 300 es
precision mediump float;

// Beyond the texture's square the fog is its corner's colour; the rim of the circle touches the square's sides, so
// clamping to the nearest edge would smear the rim outwards.
uniform vec4 _Color;
uniform sampler2D _BlendTex;
uniform float u_time;

in vec2 v_uv;
in vec2 v_sheetUv;
out vec4 o_color;

void main() {
    vec2 inside = clamp(v_uv, 0.0, 1.0);
    float beyond = step(0.0001, abs(inside.x - v_uv.x) + abs(inside.y - v_uv.y));
    vec4 fog = mix(texture(_BlendTex, inside), texture(_BlendTex, vec2(0.0)), beyond);
    float drift = 0.93 + 0.07 * sin(u_time * 0.9 + v_sheetUv.x * 40.0) * sin(u_time * 0.7 + v_sheetUv.y * 34.0);
    o_color = vec4(fog.rgb * _Color.rgb, fog.a * _Color.a * drift);
}
