#pragma once

// What the programs that derive content share. Header only: each tool's folder builds its own program.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

/// A data folder of the bake's own, which nothing is meant to be written to; removed when the bake ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tool)
        : path_(std::filesystem::temp_directory_path() / (tool + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
