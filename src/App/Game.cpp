#include "App/Game.h"

#include "App/Components.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

/// $XDG_DATA_HOME/fogfall, else ~/.local/share/fogfall.
std::string UserDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return (fs::path(data) / "fogfall").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "fogfall").string();
    }
    throw std::runtime_error("there is no data folder: set HOME or pass --data-dir");
}

RuntimeSettings SettingsFor(const GameOptions& options, std::vector<std::string> contentRoots) {
    RuntimeSettings settings;
    settings.dataFolder = options.dataFolder.empty() ? UserDataFolder() : options.dataFolder;
    std::error_code error;
    fs::create_directories(settings.dataFolder, error);
    if (error) throw std::runtime_error("can't make the data folder " + settings.dataFolder + ": " + error.message());
    for (std::string& root : ContentFiles::DefaultRoots()) contentRoots.push_back(std::move(root));
    settings.contentRoots = std::move(contentRoots);
    settings.seed = options.seed.value_or(RandomSource::FreshSeed());
    settings.components = &GameComponents();
    return settings;
}

}  // namespace

Game::Game(GameOptions options, std::vector<std::string> contentRoots)
    : options_(std::move(options)), runtime_(SettingsFor(options_, std::move(contentRoots))) {
    Log::OpenFile((fs::path(runtime_.Settings().dataFolder) / "fogfall.log").string());
    ApplyOptions();
}

void Game::Start() {
    Log::Info("Fogfall {} starts in {}", ApplicationVersion(), options_.scene);
    Scene::Load(options_.scene);
}

void Game::ApplyOptions() {}
