#pragma once

// The build settings: platform and controls, the game server's address, the scenes, the analytics key and channel,
// and the box table. The command line may stand in for some of them (see Game).

#include "Engine/Core/OrderedMap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TextAsset;
template <class T>
class Schema;

namespace TAVO_Data {

enum class BuildPlatform { PC, Mobile, Editor };
enum class BuildControl { KeyMouse, Handle, Touch, Count };

class Data_Build {
public:
    static constexpr int kDefaultPort = 9999;

    static void Describe(Schema<Data_Build>& schema);
    /// Loaded from "Data/Data_Build" on first use; the platform and controls are set at once.
    static Data_Build& Instance();

    /// Mobile, with touch alone.
    void SetPlatformControl();
    bool CheakControl(BuildControl cont) const;
    BuildPlatform GetPlatform() const { return platform; }
    const std::string& GetIP() const { return UseTestIP ? TestIP : IP; }
    int GetPort() const { return UseTestIP ? TestPort : Port; }
    /// The application's version as four bytes; also kept in `version`.
    const std::vector<uint8_t>& Version();

    BuildPlatform platform = BuildPlatform::Editor;
    OrderedMap<BuildControl, bool> control;
    std::string IP;
    int Port = kDefaultPort;
    bool UseTestIP = false;
    std::string TestIP = "127.0.0.1";
    int TestPort = kDefaultPort;
    bool NoServer = false;
    std::string scene_loading;
    std::string scene_selection;
    std::string scene_wait;
    std::string scene_game;
    std::string Analytics_AppKey;
    std::string Analytics_ChannelId;
    /// The box table.
    std::shared_ptr<TextAsset> json_box;
    std::vector<uint8_t> version;
};

/// The version text's first four parts as bytes; a part that is no whole number from 0 to 255 gives 0.
std::vector<uint8_t> VersionBytes(std::string_view text);

}  // namespace TAVO_Data
