#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// Keeps the lines that are logged while it lives. There can be one at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// How many lines of any level hold `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::vector<std::string> Errors() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};
