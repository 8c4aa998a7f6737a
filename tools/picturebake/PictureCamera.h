#pragma once

// A camera of its own that renders into a texture larger than the picture and halves it on the GPU until it has the
// picture's size, so that the edges of low-poly shapes come out smooth. Each halving is one bilinear blit; a render of
// 2048 x 2048 in Mesa's software rasteriser costs some 50 ms.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Camera;
class Material;
class Object;
class RenderTexture;

class PictureCamera {
public:
    /// `supersample` is a power of two. The background's alpha is kept: 0 leaves the picture transparent around what
    /// it shows.
    PictureCamera(Vector2Int size, int supersample, Color background);
    ~PictureCamera();
    PictureCamera(const PictureCamera&) = delete;
    PictureCamera& operator=(const PictureCamera&) = delete;

    Object& Pose() { return *object_; }
    /// A pass over the full-size render before it is halved, as a blit: its "_MainTex" is the render and its
    /// "_TexelSize" vector holds the size of one texel in x and y.
    void SetFinish(std::shared_ptr<Material> pass);
    /// A finishing pass for `SetFinish` drawn by `fragment`, which reads "_MainTex" at the varying `v_uv`.
    static std::shared_ptr<Material> FinishPass(const std::string& name, std::string_view fragment);
    Camera& View();
    /// Renders now and saves the picture as PNG, replacing the file only once the new one is whole. Throws when it
    /// can't be written.
    void Save(const std::string& pngPath);

private:
    Ref<Object> object_;
    std::vector<std::shared_ptr<RenderTexture>> chain_;  // the camera's target first, then each halving
    std::shared_ptr<Material> copy_;
    std::shared_ptr<Material> finish_;
};
