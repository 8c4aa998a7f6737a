#pragma once

// Assets by address. An asset class has `static std::shared_ptr<T> Load(std::string_view address)`, which knows its
// own folder of the content, gives null for a missing file and throws a ContentError for a broken one.
//
// An asset is loaded once and shared. Dropping the pointer releases it; what nobody holds is freed at the next scene
// change.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Runtime.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

/// Any content file as text. Its address is its path.
struct TextAsset {
    static std::shared_ptr<TextAsset> Load(std::string_view address);

    /// The file's name without folder and extension.
    std::string name;
    std::string text;
};

namespace Assets {

namespace detail {
using Loader = std::shared_ptr<void> (*)(std::string_view address);
std::shared_ptr<void> LoadCached(const std::type_info& type, std::string_view address, Loader load);
void WarnMissing(std::string_view typeName, std::string_view address);
}  // namespace detail

/// Loads within the call, as resources and settings are. Null when there is no such asset.
template <class T>
std::shared_ptr<T> LoadNow(std::string_view address) {
    const detail::Loader load = [](std::string_view name) -> std::shared_ptr<void> { return T::Load(name); };
    return std::static_pointer_cast<T>(detail::LoadCached(typeid(T), address, load));
}

/// Completes in the next frame: with null and a warning for a missing asset, with null and a fault for a broken one.
template <class T>
void Load(std::string address, Callback<std::shared_ptr<T>> done) {
    Runtime::Current().Later([address = std::move(address), done = std::move(done)] {
        if (!done) return;
        std::shared_ptr<T> asset;
        Faults::Contain(nullptr, [&] { asset = LoadNow<T>(address); });
        if (!asset) detail::WarnMissing(ClassName<T>(), address);
        done(std::move(asset));
    });
}

/// Completes in the next frame with the texts that carry a label: the files in the folder labels/<label>.
void LoadLabel(std::string label, Callback<const std::vector<std::shared_ptr<TextAsset>>&> done);

/// Frees the assets that nobody holds.
void ReleaseUnused();
/// How many assets are loaded and kept.
int CachedCount();

/// How many assets that content named, of the kinds that may be left out (pictures), were missing in this runtime:
/// each was logged as an error that names the file and the place, and the content went on without it. Tests treat
/// one as a fault; a player keeps a screen with a gap rather than none.
int LeftOutCount();

namespace detail {
void LeaveOut(std::string_view where, std::string_view typeName, std::string_view address);
}  // namespace detail

}  // namespace Assets
