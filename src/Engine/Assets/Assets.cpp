/*
 * Loads assets through a cache that lives as a runtime service, and counts those that content had
 * to do without. LoadNow hands its class's loader to LoadCached, so a repeated request for the
 * same class and address shares one object for as long as it stays cached. ReleaseUnused drops the
 * entries that only the cache still owns. The sweep and the two counts look the cache up without
 * creating it, and take an absent one as empty.
 */
#include "Engine/Assets/Assets.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"

#include <filesystem>
#include <map>
#include <typeindex>

namespace {

/// Every asset that was loaded, by class and address, held until nobody else holds it and the scene changes.
struct AssetCache {
    // The class is part of the key because the stored pointer has lost its type: LoadNow casts it
    // back to the class it asked with, so one address loaded as two classes needs two entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> assets;
    int leftOut = 0;
};

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Load(std::string_view address) {
    auto bytes = ContentFiles::ReadBytes(address);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->name = std::filesystem::path(address).stem().string();
    asset->text = std::move(*bytes);
    return asset;
}

std::shared_ptr<void> Assets::detail::LoadCached(const std::type_info& type, std::string_view address, Loader load) {
    auto& assets = Runtime::Service<AssetCache>().assets;
    auto key = std::make_pair(std::type_index(type), std::string(address));
    if (const auto found = assets.find(key); found != assets.end()) return found->second;
    std::shared_ptr<void> asset = load(address);
    // Null isn't stored, so a missing file is looked for again at the next request.
    if (asset) assets.emplace(std::move(key), asset);
    return asset;
}

void Assets::detail::WarnMissing(std::string_view typeName, std::string_view address) {
    Log::Warning("There is no {} \"{}\"", typeName, address);
}

void Assets::detail::LeaveOut(std::string_view where, std::string_view typeName, std::string_view address) {
    if (ContentFiles::DerivedPending()) return;
    Log::Error("{}: there is no {} {}; the game's files are incomplete, and it is left out", where, typeName, address);
    ++Runtime::Service<AssetCache>().leftOut;
}

int Assets::CachedCount() {
    const auto* cache = Runtime::FindService<AssetCache>();
    return cache ? static_cast<int>(cache->assets.size()) : 0;
}

int Assets::LeftOutCount() {
    const auto* cache = Runtime::FindService<AssetCache>();
    return cache ? cache->leftOut : 0;
}

void Assets::LoadLabel(std::string label, Callback<const std::vector<std::shared_ptr<TextAsset>>&> done) {
    Runtime::Current().Later([label = std::move(label), done = std::move(done)] {
        if (!done) return;
        const std::string folder = "labels/" + label;
        const std::string prefix = folder + "/";
        std::vector<std::shared_ptr<TextAsset>> texts;
        for (const std::string& file : ContentFiles::List(folder)) {
            if (auto text = LoadNow<TextAsset>(prefix + file)) texts.push_back(std::move(text));
        }
        done(texts);
    });
}

void Assets::ReleaseUnused() {
    auto* cache = Runtime::FindService<AssetCache>();
    if (!cache) return;
    // An asset may hold others, so the sweep goes on until nothing more is freed.
    for (bool freed = true; freed;) {
        freed = false;
        for (auto entry = cache->assets.begin(); entry != cache->assets.end();) {
            // A count of one is the cache's own pointer. An asset that sorts before its only
            // holder still counts two in the first pass, and goes in the second.
            if (entry->second.use_count() == 1) {
                entry = cache->assets.erase(entry);
                freed = true;
            } else {
                ++entry;
            }
        }
    }
}
