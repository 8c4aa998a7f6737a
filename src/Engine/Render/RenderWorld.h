#pragma once

// The live renderers, cameras and lights, which each adds itself to while it is live. Every render walks the
// renderers once and each shadow pass once more: culling is by bounds, without a spatial index.

#include "Engine/Core/Ref.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Camera;
class Light;
class Renderer;

/// The live renderers, cameras and lights of the runtime. Cameras and lights keep the order in which they went live;
/// renderers come and go in constant time, in no order, since a map's thousands of them are switched as the player
/// moves.
class RenderWorld {
public:
    static RenderWorld& Get();

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);

    template <class T>
    void Add(std::vector<Ref<T>>& list, T& item) {
        if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
    }
    template <class T>
    void Remove(std::vector<Ref<T>>& list, T& item) {
        std::erase_if(list, [&](const Ref<T>& entry) { return entry == Ref<T>(item) || !entry; });
    }

    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;

private:
    std::unordered_map<uint64_t, size_t> rendererAt_;
};
