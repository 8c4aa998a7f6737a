/*
 * Sends each line to standard error, to the open file and to the listener, one line at a time. The
 * sinks are the kind without locks of their own, so the mutex in the shared state guards them as
 * well as the listener.
 */
#include "Engine/Core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <mutex>

namespace {

constexpr const char* kPattern = "%H:%M:%S.%e %L %v";
constexpr size_t kFileBytes = 4 << 20;
constexpr size_t kOlderFiles = 2;

struct LogState {
    LogState() {
        logger.set_pattern(kPattern);
        logger.flush_on(spdlog::level::info);
    }

    std::mutex mutex;
    spdlog::logger logger{"fogfall", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::function<void(Log::Level, std::string_view)> listener;
};

LogState& State() {
    // Never destroyed, so that a thread may still log while the process exits.
    static auto* const state = new LogState;
    return *state;
}

}  // namespace

void Log::Write(Level level, std::string_view line) {
    // Indexed by Level, so the order must match that enum.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.logger.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(line.data(), line.size()));
    // Runs with the mutex held, which can't be locked twice: a listener must not log or replace
    // itself.
    if (state.listener) state.listener(level, line);
}

void Log::OpenFile(const std::string& path) {
    try {
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_st>(path, kFileBytes, kOlderFiles, true);
        // The logger's pattern was set on the sinks it had then, so a new one needs its own.
        file->set_pattern(kPattern);
        const std::lock_guard lock(State().mutex);
        auto& sinks = State().logger.sinks();
        // Keeps standard error, the first sink, and drops a file opened earlier.
        sinks.resize(1);
        sinks.push_back(std::move(file));
    } catch (const spdlog::spdlog_ex& error) {
        Warning("The log is not saved: {}", error.what());
    }
}

void Log::SetListener(std::function<void(Level, std::string_view)> listener) {
    const std::lock_guard lock(State().mutex);
    State().listener = std::move(listener);
}
