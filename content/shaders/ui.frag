#version 300 es
precision mediump float;
// Straight alpha: the texture's colour times the vertex colour, turned towards grey by the material.
uniform sampler2D picture;
in vec2 pictureUv;
in vec4 tint;
in float greyness;
out vec4 colour;

void main() {
    vec4 c = texture(picture, pictureUv) * tint;
    float brightness = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    colour = vec4(mix(c.rgb, vec3(brightness), greyness), c.a);
}
