#pragma once

// A text log of the battle dispatcher that keeps only its latest entries, so that a long battle can't grow it
// without bound. An entry may span several lines. Appending costs a string move and, once full, dropping the oldest.

#include "Engine/Core/Math.h"

#include <fmt/format.h>

#include <cstddef>
#include <deque>
#include <string>

class BattleLog {
public:
    static constexpr size_t kDefaultEntries = 64;

    explicit BattleLog(size_t maxEntries = kDefaultEntries) : maxEntries_(maxEntries) {}

    void Append(std::string entry) {
        entries_.push_back(std::move(entry));
        while (entries_.size() > maxEntries_) entries_.pop_front();
    }
    void Clear() { entries_.clear(); }
    /// The entries, oldest first, each ended by a line break.
    std::string Text() const {
        std::string text;
        for (const std::string& entry : entries_) text += entry + "\n";
        return text;
    }
    const std::deque<std::string>& Entries() const { return entries_; }

private:
    size_t maxEntries_;
    std::deque<std::string> entries_;
};

/// "(1.0, 0.0, 2.0)", as the battle's logs write a position.
inline std::string PositionText(Vector3 p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}
