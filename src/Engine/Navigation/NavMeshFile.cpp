/*
 * Turns a NavMeshFile into bytes and back. Writer appends raw values and blocks that start with
 * their length; Reader takes them off the front of a view and throws a ContentError when one
 * doesn't fit. Nothing in the bytes names a field, so Write and Read must keep the same order and
 * types.
 */
#include "Engine/Navigation/NavMeshFile.h"

#include "Engine/Core/ContentNode.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'F', 'N', 'A', 'V'};
// Read accepts this number alone, so a change of layout needs a new one.
constexpr uint32_t kVersion = 1;

class Writer {
public:
    template <class T>
    void Put(T value) {
        // Copies the value's memory as it is, which is why Write casts integers to types of fixed
        // width.
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutBlock(std::string_view block) {
        Put(static_cast<uint32_t>(block.size()));
        out.append(block);
    }
    std::string out;
};

class Reader {
public:
    Reader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    template <class T>
    T Get() {
        T value;
        // The value may lie at any offset in the bytes, so it is copied rather than read in place.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    std::string GetBlock() { return std::string(Take(Get<uint32_t>())); }
    /// A count that can't exceed what is left, so a broken one never allocates much.
    uint32_t GetCount(uint32_t limit) {
        const auto count = Get<uint32_t>();
        if (count > limit) Fail("holds an impossible count");
        return count;
    }
    bool AtEnd() const { return bytes_.empty(); }
    [[noreturn]] void Fail(std::string_view why) const {
        throw ContentError(file_ + ": the navigation mesh " + std::string(why));
    }

private:
    std::string_view Take(size_t size) {
        // Every read passes through this check, including a block whose length claims too much.
        if (size > bytes_.size()) Fail("ends too early");
        const std::string_view taken = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return taken;
    }

    std::string_view bytes_;
    const std::string& file_;
};

}  // namespace

std::string NavMeshFile::Write() const {
    Writer writer;
    writer.out.append(kMagic, sizeof kMagic);
    writer.Put(kVersion);
    for (const float value : {agentRadius, agentHeight, agentClimb, origin[0], origin[1], origin[2], tileWidth}) {
        writer.Put(value);
    }
    writer.Put(static_cast<int32_t>(maxTiles));
    writer.Put(static_cast<int32_t>(maxPolysPerTile));
    writer.Put(static_cast<uint32_t>(areas.size()));
    for (const std::string& area : areas) writer.PutBlock(area);
    writer.Put(static_cast<uint32_t>(tiles.size()));
    for (const std::string& tile : tiles) writer.PutBlock(tile);
    // A member of a local isn't moved on return by itself; without std::move the whole mesh would
    // be copied.
    return std::move(writer.out);
}

NavMeshFile NavMeshFile::Read(std::string_view bytes, const std::string& file) {
    Reader reader(bytes, file);
    // On a file shorter than the magic, substr gives what there is and the comparison fails.
    if (bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) reader.Fail("has no header");
    // Steps over the four magic bytes just compared.
    reader.Get<uint32_t>();
    if (reader.Get<uint32_t>() != kVersion) reader.Fail("was baked by another version; bake it again");
    NavMeshFile mesh;
    for (float* value : {&mesh.agentRadius, &mesh.agentHeight, &mesh.agentClimb, &mesh.origin[0], &mesh.origin[1],
                         &mesh.origin[2], &mesh.tileWidth}) {
        *value = reader.Get<float>();
    }
    mesh.maxTiles = reader.Get<int32_t>();
    mesh.maxPolysPerTile = reader.Get<int32_t>();
    if (!(mesh.tileWidth > 0) || mesh.maxTiles <= 0 || mesh.maxPolysPerTile <= 0) reader.Fail("has a broken grid");
    const uint32_t areaCount = reader.GetCount(kMaxAreas);
    for (uint32_t i = 0; i < areaCount; ++i) mesh.areas.push_back(reader.GetBlock());
    // Each tile takes at least the four bytes of its length, so the file's size is a generous
    // upper limit.
    const uint32_t tileCount = reader.GetCount(static_cast<uint32_t>(bytes.size()));
    for (uint32_t i = 0; i < tileCount; ++i) mesh.tiles.push_back(reader.GetBlock());
    if (!reader.AtEnd()) reader.Fail("has bytes after its last tile");
    return mesh;
}
