#pragma once

// Objects, textures and sprites made by address, with a completion that runs in a later frame and belongs to its
// component. An empty address answers at once with nothing, except CreateObj, which always asks the loader.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Math.h"

#include <memory>
#include <string>

class Texture;
struct Sprite;

namespace TAVO_Data::Data_Address {

/// The template at a pose in the world, scaled by `size`.
void CreateObj(const std::string& address, Vector3 position, Quaternion rotation, Callback<Ref<Object>> callback,
               float size = 1);
/// The template under `parent`, at its origin, scaled by `size`.
void CreateObjToChild(const std::string& address, Ref<Object> parent, Callback<Ref<Object>> callback, float size = 1);
void DestroyObj(Ref<Object> object);
void CreateTex(const std::string& address, Callback<std::shared_ptr<Texture>> callback);
/// A sprite over the whole texture; nothing when the texture is missing.
void CreateSprite(const std::string& address, Callback<std::string, std::shared_ptr<Sprite>> callback);

}  // namespace TAVO_Data::Data_Address
