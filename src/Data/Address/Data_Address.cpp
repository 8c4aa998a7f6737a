/*
 * Loads a template or texture by address and gives the caller what was made from it, or nothing if
 * the load failed. For objects and sprites, Relay wraps the caller's callback in one that takes
 * the loaded asset, converts it and then calls the original. CreateTex needs no conversion and
 * passes its callback straight on.
 */
#include "Data/Address/Data_Address.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Texture.h"

namespace TAVO_Data::Data_Address {

void CreateObj(const std::string& address, Vector3 position, Quaternion rotation, Callback<Ref<Object>> callback,
               float size) {
    // The lambda copies the pose, size and callback, because it runs after this function has
    // returned.
    Assets::Load<Template>(address, callback.Relay<std::shared_ptr<Template>>([=](std::shared_ptr<Template> made) {
        Ref<Object> object;
        if (made) {
            object = made->Instantiate(position, rotation);
            object->SetLocalScale(size);
        }
        callback(object);
    }));
}

void CreateObjToChild(const std::string& address, Ref<Object> parent, Callback<Ref<Object>> callback, float size) {
    if (address.empty()) return callback({});
    Assets::Load<Template>(address, callback.Relay<std::shared_ptr<Template>>([=](std::shared_ptr<Template> made) {
        Ref<Object> object;
        // The parent is tested when the load ends, not when it is asked for. If it is gone by
        // then, nothing is made, but the callback still runs with an empty reference.
        if (made && parent) {
            object = made->Instantiate(parent);
            object->ResetLocalPose();
            object->SetLocalScale(size);
        }
        callback(object);
    }));
}

void DestroyObj(Ref<Object> object) {
    if (object) object->Destroy();
}

void CreateTex(const std::string& address, Callback<std::shared_ptr<Texture>> callback) {
    if (address.empty()) return callback(nullptr);
    Assets::Load<Texture>(address, std::move(callback));
}

// The address comes back with the sprite, so a caller with several loads under way can tell them
// apart.
void CreateSprite(const std::string& address, Callback<std::string, std::shared_ptr<Sprite>> callback) {
    if (address.empty()) return callback(address, nullptr);
    Assets::Load<Texture>(address, callback.Relay<std::shared_ptr<Texture>>([=](std::shared_ptr<Texture> texture) {
        callback(address, texture ? Sprite::Whole(texture) : nullptr);
    }));
}

}  // namespace TAVO_Data::Data_Address
