#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

/// The process's log: standard error, and a file once one is opened. Safe to call from any thread.
namespace Log {

enum class Level { info, warning, error };

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Also writes to this file, keeping the last few runs beside it. A file that can't be written costs one warning.
void OpenFile(const std::string& path);

/// Hands every line to `listener` as well, under the log's lock. An empty one stops that.
void SetListener(std::function<void(Level, std::string_view)> listener);

}  // namespace Log
