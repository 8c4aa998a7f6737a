#version 300 es
// Widgets: positions in screen pixels from the bottom left.
uniform vec2 screenSize;
in vec2 position;
in vec2 uv;
in vec4 colour;
in float grey;
out vec2 pictureUv;
out vec4 tint;
out float greyness;

void main() {
    pictureUv = uv;
    tint = colour;
    greyness = grey;
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
