/*
 * Reads the build settings, completes them with the input controls of the platform, and turns the
 * application's version text into four bytes. Instance does the completing once, right after the
 * load, so callers get the settings with the controls already set.
 */
#include "Data/Settings/Data_Build.h"

#include "Data/Settings/SettingsAsset.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Version.h"

#include <charconv>

namespace TAVO_Data {
namespace {

constexpr size_t kVersionBytes = 4;
constexpr int kLargestPart = 255;

}  // namespace

void Data_Build::Describe(Schema<Data_Build>& s) {
    s.Field("platform", &Data_Build::platform);
    s.Field("IP", &Data_Build::IP);
    s.Field("Port", &Data_Build::Port);
    s.Field("UseTestIP", &Data_Build::UseTestIP);
    s.Field("TestIP", &Data_Build::TestIP);
    s.Field("TestPort", &Data_Build::TestPort);
    s.Field("NoServer", &Data_Build::NoServer);
    s.Field("scene_loading", &Data_Build::scene_loading);
    s.Field("scene_selection", &Data_Build::scene_selection);
    s.Field("scene_wait", &Data_Build::scene_wait);
    s.Field("scene_game", &Data_Build::scene_game);
    s.Field("Analytics_AppKey", &Data_Build::Analytics_AppKey);
    s.Field("Analytics_ChannelId", &Data_Build::Analytics_ChannelId);
    s.Field("json_box", &Data_Build::json_box);
}

Data_Build& Data_Build::Instance() {
    auto& asset = Runtime::Service<SettingsAsset<Data_Build>>();
    // Must be asked before Get, which does the loading; afterwards the first call couldn't be told
    // from later ones.
    const bool first = !asset.Loaded();
    Data_Build& build = *asset.Get("Data/Data_Build");
    if (first) build.SetPlatformControl();
    return build;
}

void Data_Build::SetPlatformControl() {
    // Replaces the platform read from the asset. The controls aren't among the described fields,
    // so this is where they get their values.
    platform = BuildPlatform::Mobile;
    control.clear();
    control[BuildControl::KeyMouse] = false;
    control[BuildControl::Handle] = false;
    control[BuildControl::Touch] = true;
}

bool Data_Build::CheakControl(BuildControl cont) const {
    // A control without an entry counts as disabled.
    const bool* enabled = control.Find(cont);
    return enabled && *enabled;
}

const std::vector<uint8_t>& Data_Build::Version() {
    version = VersionBytes(ApplicationVersion());
    return version;
}

// Missing or unreadable parts stay 0 and parts after the fourth are ignored: "1.2" gives 1, 2, 0,
// 0, and "1.300.7" gives 1, 0, 7, 0, since 300 doesn't fit a byte.
std::vector<uint8_t> VersionBytes(std::string_view text) {
    std::vector<uint8_t> bytes(kVersionBytes, 0);
    size_t start = 0;
    for (size_t part = 0; part < kVersionBytes && start <= text.size(); ++part) {
        // Without another dot, find returns npos and the part runs to the end of the text; start
        // then lies past the end, which stops the loop.
        const size_t end = std::min(text.find('.', start), text.size());
        int value = -1;
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
        if (error == std::errc() && stop == text.data() + end && value >= 0 && value <= kLargestPart) {
            bytes[part] = static_cast<uint8_t>(value);
        }
        start = end + 1;
    }
    return bytes;
}

}  // namespace TAVO_Data
