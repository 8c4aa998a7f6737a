/*
 * Builds a throwaway copy of the game under the temporary folder: a bin folder with the program
 * and a share folder whose entries link to the real content. Remove and Replace first call OpenUp,
 * which turns the linked folders on the way into real ones, so that changes stay in the copy. The
 * destructor deletes the copy.
 */
#include "robustness/Installation.h"

#include "robustness/GameProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

/// Makes `folder`, a link to a folder, a real folder of links to what that one holds.
void Unfold(const fs::path& folder) {
    // The target must be read before the link goes; remove takes away the link alone, not what it
    // points to.
    const fs::path target = fs::canonical(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(target)) {
        fs::create_symlink(fs::canonical(entry.path()), folder / entry.path().filename());
    }
}

}  // namespace

Installation::Installation() {
    std::string pattern = (fs::temp_directory_path() / "fogfall-install-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a folder in " + pattern);
    root_ = pattern;
    const fs::path program = GameProcess::Beside("playtest");
    const fs::path share = program.parent_path().parent_path() / "share";
    fs::create_directories(fs::path(root_) / "bin");
    // The program finds its share folder beside its own path, so it must be here as a file, not a link.
    std::error_code linked;
    // A hard link can't cross file systems, for one; the error code lets the plain copy take over.
    fs::create_hard_link(program, Program(), linked);
    if (linked) fs::copy_file(program, Program());
    fs::create_directory(fs::path(root_) / "share");
    for (const fs::directory_entry& entry : fs::directory_iterator(share)) {
        fs::create_symlink(fs::canonical(entry.path()), fs::path(root_) / "share" / entry.path().filename());
    }
}

Installation::~Installation() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string Installation::Program() const {
    return (fs::path(root_) / "bin" / "playtest").string();
}

std::string Installation::OpenUp(const std::string& path) {
    fs::path at = fs::path(root_) / "share";
    const fs::path relative(path);
    // For "content/ui/a.svg", share/content is unfolded, then share/content/ui, by now a link
    // itself; a.svg stays a link. Folders opened by an earlier call are skipped.
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        if (std::next(part) == relative.end()) break;
        if (fs::is_symlink(at)) Unfold(at);
    }
    return at.string();
}

void Installation::Remove(const std::string& path) {
    const std::string file = OpenUp(path);
    if (!fs::remove(file)) throw std::runtime_error("the installation has no " + path);
}

void Installation::Replace(const std::string& path, std::string_view bytes) {
    const std::string file = OpenUp(path);
    // Without this, the stream would follow the link and overwrite the real file.
    fs::remove(file);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("can't write " + file);
}
