#pragma once

#include <string>
#include <string_view>

/// A new, empty folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    /// Makes the folders on the way.
    void Write(const std::string& file, std::string_view bytes) const;
    /// Empty for a missing file.
    std::string Read(const std::string& file) const;

private:
    std::string path_;
};
