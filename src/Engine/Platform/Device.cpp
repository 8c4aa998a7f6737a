/*
 * Keeps the installation's id, the URL opener and the background flag in one runtime service, and
 * passes quit requests on to the input system. The id is settled on first use: it is read from the
 * data folder, and when no valid one is there, made from random bytes and written back. A failed
 * write is only logged, and the run goes on with the id it made.
 */
#include "Engine/Platform/Device.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSystem.h"

#include <SDL.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr const char* kIdFile = "device-id";
constexpr size_t kIdBytes = 16;

struct DeviceState {
    std::optional<std::string> id;
    std::function<bool(std::string_view)> urlOpener;
    bool runInBackground = false;
};

DeviceState& State() {
    return Runtime::Service<DeviceState>();
}

// Accepts upper-case digits too, though NewId writes lower case. The cast is needed because
// isxdigit is undefined for negative values.
bool IsId(const std::string& text) {
    return text.size() == kIdBytes * 2 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string NewId() {
    std::array<unsigned char, kIdBytes> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // No entropy from OpenSSL: the clock and the address space still tell two installations apart.
        const uint64_t mix = SDL_GetPerformanceCounter() ^ reinterpret_cast<uintptr_t>(&bytes);
        // The 8 bytes of `mix` are used twice, and the i * 37 term makes the halves differ: bytes
        // 0 and 8 both take the lowest byte, but byte 8 is also XORed with 296, which is 40 in its
        // low 8 bits.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(mix >> (i % 8 * 8) ^ i * 37);
    }
    std::string id;
    // Padding to two digits keeps the length at 32: a byte of 5 gives "05".
    for (unsigned char byte : bytes) id += fmt::format("{:02x}", byte);
    return id;
}

// A missing or empty file gives an empty string, which IsId rejects. Reading stops at white space,
// so the newline that WriteId adds stays out of the id.
std::string ReadId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    in >> id;
    return id;
}

/// Writes a whole new file, so that a crash leaves either the old one or the new one.
void WriteId(const std::filesystem::path& file, const std::string& id) {
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The end of this block closes and flushes the stream before the rename puts the file in
        // place.
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        if (!out) {
            Log::Warning("Device: can't write {}", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) Log::Warning("Device: can't keep the device id in {}: {}", file.string(), error.message());
}

std::string LoadOrMakeId() {
    const std::string& folder = Runtime::Current().Settings().dataFolder;
    if (folder.empty()) return NewId();
    const std::filesystem::path file = std::filesystem::path(folder) / kIdFile;
    std::string id = ReadId(file);
    if (IsId(id)) return id;
    if (std::filesystem::exists(file)) Log::Warning("Device: {} holds no device id; making a new one", file.string());
    id = NewId();
    std::error_code error;
    // The error isn't looked at here: without the folder, WriteId can't open its file and logs
    // that.
    std::filesystem::create_directories(folder, error);
    WriteId(file, id);
    return id;
}

}  // namespace

namespace Device {

const std::string& UniqueId() {
    DeviceState& state = State();
    if (!state.id) state.id = LoadOrMakeId();
    return *state.id;
}

bool OpenUrl(std::string_view url) {
    Log::Info("Device: opening {}", url);
    const DeviceState& state = State();
    if (state.urlOpener) return state.urlOpener(url);
    // SDL wants a string that ends in a zero byte, which a string_view need not have.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) == 0) return true;
    Log::Warning("Device: can't open {}: {}", url, SDL_GetError());
    return false;
}

void SetUrlOpener(std::function<bool(std::string_view url)> opener) {
    State().urlOpener = std::move(opener);
}

bool QuitRequested() {
    return InputSystem::Get().QuitRequested();
}

void RequestQuit() {
    InputSystem::Get().RequestQuit();
}

void SetRunInBackground(bool run) {
    State().runInBackground = run;
    // On phones SDL otherwise stops the frame loop inside its event pump while the application is away.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, run ? "0" : "1");
}

bool RunsInBackground() {
    return State().runInBackground;
}

bool ShouldPause() {
    return !State().runInBackground && InputSystem::Get().InBackground();
}

}  // namespace Device
