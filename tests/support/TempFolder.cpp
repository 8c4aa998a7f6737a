/*
 * Makes a uniquely named folder under the system's temporary one, and reads and writes files by
 * paths relative to it.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "fogfall-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a folder in " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    fs::remove_all(path_, error);
}

void TempFolder::Write(const std::string& file, std::string_view bytes) const {
    const fs::path target = fs::path(path_) / file;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("can't write " + target.string());
}

std::string TempFolder::Read(const std::string& file) const {
    std::ifstream in(fs::path(path_) / file, std::ios::binary);
    std::ostringstream bytes;
    // A file that didn't open yields no bytes, which leaves the result empty.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}
