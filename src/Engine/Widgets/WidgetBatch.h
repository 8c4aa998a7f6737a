#pragma once

// Draws a canvas's triangles with the widgets' own OpenGL ES 3 shader: one buffer upload per canvas and one draw per
// run of texture and clip. Made on first use, with the context current, and again under a new context; a runtime has
// one.

#include <cstdint>
#include <memory>

class WidgetMesh;
class Texture;

class WidgetBatch {
public:
    WidgetBatch();
    ~WidgetBatch();
    WidgetBatch(const WidgetBatch&) = delete;
    WidgetBatch& operator=(const WidgetBatch&) = delete;

    /// Into the bound framebuffer, whose viewport is the drawing size.
    void Draw(const WidgetMesh& mesh);

private:
    unsigned Program();

    unsigned program_ = 0;
    uint64_t context_ = 0;  // the one that the names below belong to
    int screenSizeAt_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::shared_ptr<Texture> white_;
};
