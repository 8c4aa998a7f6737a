/*
 * Hooks the log's single listener for the object's lifetime and files its lines under a mutex, so
 * logging and counting may happen on different threads.
 */
#include "support/LogCapture.h"

#include "Engine/Core/Log.h"

#include <algorithm>

LogCapture::LogCapture() {
    Log::SetListener([this](Log::Level level, std::string_view line) {
        const std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
        // An error line goes into both lists, so Count finds it too.
        if (level == Log::Level::error) errors_.emplace_back(line);
    });
}

LogCapture::~LogCapture() {
    // The listener holds this object's address, so it must go first.
    Log::SetListener({});
}

int LogCapture::Count(std::string_view text) const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) { return line.find(text) != line.npos; }));
}

std::vector<std::string> LogCapture::Errors() const {
    const std::lock_guard lock(mutex_);
    return errors_;
}

void LogCapture::Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
    errors_.clear();
}
