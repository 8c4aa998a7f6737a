#version 300 es
// The poison fog: a flat sheet far wider than the map, whose texture shows the safe circle. The sheet's uv is spread
// over _Extent times the texture, so that the texture covers the map's diameter at the sheet's centre.
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec2 a_uv;

uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform vec4 _BlendTex_ST;
uniform float _Extent;

out highp vec2 v_uv;
out highp vec2 v_world;

void main() {
    vec2 mapUv = (a_uv - 0.5) * _Extent + 0.5;
    v_uv = mapUv * _BlendTex_ST.xy + _BlendTex_ST.zw;
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xz;
    gl_Position = u_viewProj * world;
}
