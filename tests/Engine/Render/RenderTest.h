#pragma once

#include "Engine/Core/Math.h"
#include "support/EngineTest.h"

#include <memory>
#include <string_view>

class RenderTexture;

/// A runtime with an offscreen window and the renderer's components.
class RenderTest : public EngineTest {
protected:
    static constexpr Vector2Int kTargetSize{64, 64};

    RenderTest();

    /// A camera at `position` looking at the origin, orthographic with half height `size`, into a new texture.
    Ref<Object> SpawnCamera(Vector3 position, float size, std::shared_ptr<RenderTexture>& target);
    /// In a texture from its bottom left, 0 to 255.
    static Vector4 Pixel(const RenderTexture& texture, Vector2Int at);
    /// The brightness of a pixel, 0 to 255.
    static float Brightness(const RenderTexture& texture, Vector2Int at);
};
