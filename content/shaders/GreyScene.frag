#version 300 es
// The scene's brightness in grey, which the blurs spread into the mean brightness around each point.
precision mediump float;

uniform sampler2D _MainTex;

in vec2 v_uv;
out vec4 o_color;

const vec3 kLuma = vec3(0.299, 0.587, 0.114);

void main() {
    float grey = dot(texture(_MainTex, v_uv).rgb, kLuma);
    o_color = vec4(vec3(grey), 1.0);
}
