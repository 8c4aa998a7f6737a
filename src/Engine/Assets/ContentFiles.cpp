/*
 * Finds and reads content files across an ordered list of root folders. Locate checks the path and
 * tries the roots in turn, so a file in an earlier root hides one of the same path in a later
 * root. ReadBytes and ReadJson go through it, while List merges the names from every root. The
 * roots come from the runtime's settings if a runtime exists and names some, else from the share
 * folder beside the program's own.
 */
#include "Engine/Assets/ContentFiles.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

/// A relative path of plain names: nothing in it can lead out of a root.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The loop runs once more when start equals the size, which is how a trailing slash is caught:
    // "a/" gives "a", then an empty name at 2, and is refused. With "a/b", start goes 0, 2, 4 and
    // the loop ends.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        start = end + 1;
    }
    return true;
}

bool derivedPending = false;

std::vector<std::string> Roots() {
    if (Runtime::Exists() && !Runtime::Current().Settings().contentRoots.empty()) {
        return Runtime::Current().Settings().contentRoots;
    }
    return ContentFiles::DefaultRoots();
}

}  // namespace

void ContentFiles::SetDerivedPending(bool pending) {
    derivedPending = pending;
}

bool ContentFiles::DerivedPending() {
    return derivedPending;
}

std::string ContentFiles::ShareFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // A program at /opt/game/bin/run gives /opt/game/share, whatever the working directory is.
    return (program.parent_path().parent_path() / "share").string();
}

std::vector<std::string> ContentFiles::DefaultRoots() {
    const std::string share = ShareFolder();
    return {share + "/content", share + "/derived"};
}

std::optional<std::string> ContentFiles::Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    for (const std::string& root : Roots()) {
        const fs::path candidate = fs::path(root) / path;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::nullopt;
}

std::optional<std::string> ContentFiles::ReadBytes(std::string_view path) {
    const auto located = Locate(path);
    if (!located) return std::nullopt;
    std::ifstream file(*located, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::optional<ContentNode> ContentFiles::ReadJson(std::string_view path) {
    const auto located = Locate(path);
    if (!located) return std::nullopt;
    const auto bytes = ReadBytes(path);
    // The file was located just before, so no bytes here means that it can't be opened, which is
    // an error rather than a missing file.
    if (!bytes) throw ContentError(*located + ": can't be read");
    return ContentNode::Parse(*bytes, *located);
}

std::vector<std::string> ContentFiles::List(std::string_view folder) {
    // The set sorts the names and keeps a file that several roots have only once.
    std::set<std::string> found;
    if (!IsSafe(folder)) return {};
    for (const std::string& root : Roots()) {
        const fs::path base = fs::path(root) / folder;
        std::error_code error;
        if (!fs::is_directory(base, error)) continue;
        const auto options =
            fs::directory_options::follow_directory_symlink | fs::directory_options::skip_permission_denied;
        // An error while walking ends this root's walk without a throw, and the names found so far
        // are kept.
        for (auto entry = fs::recursive_directory_iterator(base, options, error);
             !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
            // Lexically: a file that is a link elsewhere is still listed under the name it has here.
            if (entry->is_regular_file(error)) found.insert(entry->path().lexically_relative(base).generic_string());
        }
    }
    return {found.begin(), found.end()};
}
