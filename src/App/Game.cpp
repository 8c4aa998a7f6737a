/*
 * Sets up one run from its options and drives it to the end. The constructor turns the options
 * into runtime settings, opens the log in the data folder and copies the rest into the global
 * settings. Start then opens the first scene, at once or after the tables, and Run steps and shows
 * frames until the player quits. The constructor throws when there is no usable data folder, and
 * Start when the named scene doesn't exist.
 */
#include "App/Game.h"

#include "App/Components.h"
#include "Data/Settings/Data_Build.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Net/Battle/ConnectionCtrl.h"
#include "UI/Sound/SaveScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

/// How long a paused game sleeps before it looks again.
constexpr auto kPausedWait = std::chrono::milliseconds(50);

/// $XDG_DATA_HOME/fogfall, else ~/.local/share/fogfall.
std::string UserDataFolder() {
    // A variable that is set but empty counts as unset, here and for HOME.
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
    // A folder that already exists is no error here; only a real failure to make one sets the
    // code.
    fs::create_directories(settings.dataFolder, error);
    if (error) throw std::runtime_error("can't make the data folder " + settings.dataFolder + ": " + error.message());
    // Appending keeps the caller's roots in front, and the order decides which is searched first.
    for (std::string& root : ContentFiles::DefaultRoots()) contentRoots.push_back(std::move(root));
    settings.contentRoots = std::move(contentRoots);
    // value_or evaluates its argument first, so a fresh seed is drawn even when one was given, and
    // then dropped.
    settings.seed = options.seed.value_or(RandomSource::FreshSeed());
    settings.components = &GameComponents();
    return settings;
}

}  // namespace

// runtime_ is built from options_, which works only because the class declares options_ first.
// SettingsFor also makes the data folder, so the log can be opened only after it.
Game::Game(GameOptions options, std::vector<std::string> contentRoots)
    : options_(std::move(options)), runtime_(SettingsFor(options_, std::move(contentRoots))) {
    Log::OpenFile((fs::path(runtime_.Settings().dataFolder) / "fogfall.log").string());
    ApplyOptions();
}

void Game::Start() {
    Log::Info("Fogfall {} starts in {}", ApplicationVersion(), options_.scene);
    // Compared with a default-constructed GameOptions, so changing the default scene there is
    // enough.
    if (options_.scene == GameOptions{}.scene) {
        Scene::Load(options_.scene);
        return;
    }
    // Any other scene is one that the start-up flow reaches only after the tables have loaded.
    if (!ContentFiles::Locate("scenes/" + options_.scene + ".json")) {
        throw std::runtime_error("there is no scene " + options_.scene);
    }
    // The first scene brings the screenshot key, which stays for the whole run; a run that starts past it makes
    // its own.
    Object::Create("SaveScreen")->AddComponent<SaveScreen>();
    // The tables finish in a later frame, after Start has returned. The lambda therefore keeps its
    // own copy of the scene name, and tables_ is a member, not a local.
    tables_.Init(Callback<TAVO_Data::DataLoadState>::Unowned(
        [scene = options_.scene](TAVO_Data::DataLoadState) { Scene::Load(scene); }));
}

void Game::ApplyOptions() {
    Screen::SetResolution(options_.size);
    Device::SetServerHost(options_.serverHost);
    TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    // An empty host means a game without a server; the build's own address and port are then left
    // as they are.
    build.NoServer = options_.serverHost.empty();
    if (!build.NoServer) {
        build.UseTestIP = false;
        build.IP = options_.serverHost;
        build.Port = options_.serverPort;
    }
    if (options_.battlePort) ConnectionCtrl::SetBattlePort(*options_.battlePort);
    if (options_.keyboard) {
        build.control[TAVO_Data::BuildControl::KeyMouse] = true;
        build.control[TAVO_Data::BuildControl::Touch] = false;
    }
}

bool Game::QuitRequested() const {
    return Device::QuitRequested();
}

void Game::Quit() {
    if (quitRaised_) return;
    // Set before the event is raised, so a handler that calls Quit again returns at once.
    quitRaised_ = true;
    Scene::Quitting().Raise();
}

void Game::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Device::QuitRequested()) {
        if (Device::ShouldPause()) {
            std::this_thread::sleep_for(kPausedWait);
            // Moving the mark along keeps the paused time out of the next frame's length.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        // A frame of 0.016 s passes unchanged, while one of 2 s counts as 0.1 s.
        runtime_.Step(std::clamp(seconds, 0.0f, kLongestFrame));
        Window::Present();
    }
    Quit();
}
