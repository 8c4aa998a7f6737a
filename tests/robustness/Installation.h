#pragma once

// A copy of the built game in a folder of its own, made of links to the real one: the program and its share folder,
// in which single files can then be taken away or spoiled as a damaged installation has them, without touching the
// real content. Costs a link per entry on the way to each damaged file.

#include <string>
#include <string_view>

class Installation {
public:
    Installation();
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    /// `path` is relative to the share folder, such as "content/pictures/UI/Menu/Hub/Gear.svg".
    void Remove(const std::string& path);
    void Replace(const std::string& path, std::string_view bytes);
    /// The playtest program of this copy, which finds its content here.
    std::string Program() const;

private:
    /// Turns each linked folder on the way to `path` into a folder of links, so that the file itself can change.
    std::string OpenUp(const std::string& path);

    std::string root_;
};
