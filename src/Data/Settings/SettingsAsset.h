#pragma once

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"

#include <memory>
#include <string>

namespace TAVO_Data {

/// A settings asset of the resources folder: content/settings/<path>.json, read once a run into a T through its
/// Describe. A missing or broken file logs an error and leaves a freshly made T, so that readers always find one.
template <class T>
class SettingsAsset {
public:
    bool Loaded() const { return loaded_; }

    T* Get(const char* path) {
        if (loaded_) return value_.get();
        loaded_ = true;
        value_ = std::make_unique<T>();
        const std::string file = "settings/" + std::string(path) + ".json";
        try {
            if (const auto node = ContentFiles::ReadJson(file)) {
                Schema<T>::Get().ReadRecord(value_.get(), FieldSource{*node}, ClassName<T>());
            } else {
                Log::Error("There is no settings asset {}", file);
            }
        } catch (const std::exception& error) {
            Log::Error("The settings asset {} can't be read: {}", file, error.what());
            value_ = std::make_unique<T>();
        }
        return value_.get();
    }

private:
    std::unique_ptr<T> value_;
    bool loaded_ = false;
};

}  // namespace TAVO_Data
