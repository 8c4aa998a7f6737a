#include "MapLayout.h"

#include "IslandShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
constexpr double kDefaultBeach = 12;
// Heights of the ground's layers, apart enough for a 16-bit depth buffer: the sea lies at -0.6, the ground that
// fighters stand on at 0.
constexpr double kShallowsTop = -0.38;
constexpr double kShoalTop = -0.32;
constexpr double kSurfTop = -0.28;
constexpr double kSandTop = -0.24;
constexpr double kGrassTop = -0.16;
constexpr double kShallowsReach = 14;  // beyond the sand
constexpr double kShoalReach = 5;      // the pale water along the beach
constexpr double kSurfReach = 1.2;     // the surf where the water meets the sand
constexpr double kLayerThickness = 0.2;
// The tints over the grass, each 0.015 or more above the one below it: at the battle camera's depth range that is
// three steps of a 16-bit depth buffer, so that no two of them flicker where they overlap.
constexpr double kForestEdgeTop = -0.14;
constexpr double kForestFloorTop = -0.12;
constexpr double kPatchEdgeTop = -0.1;
constexpr double kPatchTop = -0.08;
constexpr double kSquareTop = -0.07;
constexpr double kDiscTop = -0.055;
constexpr double kRoadEdgeTop = -0.04;
constexpr double kRoadTop = -0.02;
constexpr double kGroundThickness = 1;
constexpr double kFlatThickness = 0.02;
// A patch or a forest floor fades into the grass round it through a ring of the colour half-way between them: the
// ring is the whole patch, its own colour this share of it.
constexpr double kPatchCore = 0.72;
constexpr double kForestEdge = 7;
// A road's verge on either side: kerbs along a paved road, trodden grass along a dirt one.
constexpr double kVerge = 0.7;
// The layer of the ground, which the view light lights; it is in no hit test's mask.
constexpr int kGroundLayer = 11;
// Scatters keep this far inside the grass, and this far from a road's edge.
constexpr double kScatterInland = 4;
constexpr double kRoadClearance = 1.5;
constexpr int kScatterTries = 40;
// A lattice area is kept when its middle lies within this share of its radius from the walkable ground.
constexpr double kCoverReach = 0.9;

constexpr const char* kGroundMaterial = "Level/Ground";
constexpr const char* kShallowsColor = "#55B8CC";
constexpr const char* kShoalColor = "#7ECFD8";
constexpr const char* kSurfColor = "#DDF3EE";
constexpr const char* kSandColor = "#F2D9A0";
constexpr const char* kGrassColor = "#8CCB5E";
constexpr const char* kForestFloorColor = "#5E9E40";
constexpr const char* kDirtColor = "#D8B07A";
constexpr const char* kDirtVergeColor = "#B7BE6C";
constexpr const char* kPavedColor = "#B7BCC4";
constexpr const char* kKerbColor = "#9AA3AD";

// The open sun and the sky's ambient light together brighten a flat surface by 1.22, and the ground's tint texture
// darkens it by 0.9 on the whole; the layout's colours are written as they should look in the sun, and the ground's
// meshes get them with both taken out.
constexpr double kOpenSunLight = 1.22 * 0.9;

/// The colour that shows as `seen` (#RRGGBB) on flat ground in the open sun.
std::string UnderSun(const std::string& seen) {
    const auto channel = [&](int at) {
        const int value = std::stoi(seen.substr(1 + 2 * at, 2), nullptr, 16);
        return std::clamp(static_cast<int>(std::lround(value / kOpenSunLight)), 0, 255);
    };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(0), channel(1), channel(2));
}

/// The colour half-way between two written #RRGGBB.
std::string Halfway(const std::string& a, const std::string& b) {
    const auto channel = [](const std::string& hex, int at) {
        return std::stoi(hex.substr(1 + 2 * at, 2), nullptr, 16);
    };
    return fmt::format("#{:02X}{:02X}{:02X}", (channel(a, 0) + channel(b, 0)) / 2, (channel(a, 1) + channel(b, 1)) / 2,
                       (channel(a, 2) + channel(b, 2)) / 2);
}

/// A splitmix sequence: the same on every machine, unlike the standard library's distributions.
class LayoutRandom {
public:
    void Seed(uint64_t seed) { state_ = seed; }
    /// In [0, 1).
    double Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }
    int Below(int count) { return std::min(count - 1, static_cast<int>(Next() * count)); }

private:
    uint64_t state_ = 1;
};

/// A number as the scene writes it: at most two decimals, no trailing zeros, never "-0".
std::string Num(double value) {
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string Vec(double x, double y, double z) {
    return fmt::format("[{}, {}, {}]", Num(x), Num(y), Num(z));
}

/// One entry of an array in the written file, with the copied notes that stand before it.
struct Entry {
    std::vector<std::string> notes;
    std::vector<std::string> lines;  // the first and any further lines of the entry, unindented
};

struct Container {
    std::string header;                // "" for the scene's own list
    Point2 origin;                     // of the group in the world; its lines are written from it
    std::vector<std::string> leading;  // the notes before the group itself
    std::vector<Entry> entries;
    std::vector<std::string> notes;  // waiting for the next entry
};

struct Circle {
    Point2 centre;
    double radius;
};

struct Segment {
    Point2 a, b;
    double halfWidth;
};

double DistanceToSegment(Point2 p, const Segment& s) {
    const double dx = s.b.x - s.a.x, dz = s.b.z - s.a.z;
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.z - s.a.z) * dz) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.z - (s.a.z + t * dz));
}

struct Line {
    int number = 0;
    std::vector<std::string> words;
    std::map<std::string, std::string> keys;  // word=value
    std::string text;                         // the whole line
};

class Writer {
public:
    std::string Run(std::istream& layout) {
        std::vector<Line> lines = Read(layout);
        // The ground covers every lobe, also those listed after it.
        for (const Line& line : lines) {
            if (!line.words.empty() && line.words[0] == "land") lobes_.push_back(LobeOf(line));
        }
        containers_.push_back({});
        for (const Line& line : lines) {
            line_ = line.number;
            Handle(line);
        }
        if (containers_.size() != 1) Fail("a group is not closed by \"end\"");
        return Render();
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw LayoutError(fmt::format("line {}: {}", line_, message));
    }

    static std::vector<Line> Read(std::istream& layout) {
        std::vector<Line> lines;
        std::string text;
        int number = 0;
        while (std::getline(layout, text)) {
            ++number;
            Line line;
            line.number = number;
            const size_t start = text.find_first_not_of(" \t");
            if (start == std::string::npos || text[start] == '#') continue;
            line.text = text.substr(start);
            if (line.text.rfind("//", 0) == 0 || line.text.rfind("object ", 0) == 0) {
                line.words = {line.text.substr(0, line.text.find(' '))};
                lines.push_back(line);
                continue;
            }
            std::istringstream words(line.text);
            std::string word;
            while (words >> word) {
                const size_t equals = word.find('=');
                if (equals != std::string::npos && line.words.size() > 1) {
                    line.keys[word.substr(0, equals)] = word.substr(equals + 1);
                } else {
                    line.words.push_back(word);
                }
            }
            lines.push_back(line);
        }
        return lines;
    }

    /// `text` as a number, or a fault that names `what`.
    double Parse(const std::string& text, const std::string& what) const {
        try {
            size_t used = 0;
            const double value = std::stod(text, &used);
            if (used == text.size()) return value;
        } catch (const std::logic_error&) {
        }
        Fail(fmt::format("\"{}\" is not a number", what));
    }
    double Number(const Line& line, size_t index) const {
        if (index >= line.words.size()) Fail(fmt::format("\"{}\" needs more numbers", line.words[0]));
        return Parse(line.words[index], line.words[index]);
    }
    double Optional(const Line& line, size_t index, double fallback) const {
        return index < line.words.size() ? Number(line, index) : fallback;
    }
    std::optional<double> Key(const Line& line, const std::string& key) const {
        const auto found = line.keys.find(key);
        if (found == line.keys.end()) return std::nullopt;
        return Parse(found->second, key + "=" + found->second);
    }
    /// A key written A<separator>B, such as at=X,Z or s=LOW-HIGH.
    std::optional<std::pair<double, double>> KeyPair(const Line& line, const std::string& key, char separator) const {
        const auto found = line.keys.find(key);
        if (found == line.keys.end()) return std::nullopt;
        const std::string& text = found->second;
        const size_t at = text.find(separator, 1);
        if (at == std::string::npos) Fail(fmt::format("{}= takes two numbers apart by \"{}\"", key, separator));
        return std::make_pair(Parse(text.substr(0, at), key + "=" + text),
                              Parse(text.substr(at + 1), key + "=" + text));
    }
    const std::string& Word(const Line& line, size_t index) const {
        if (index >= line.words.size()) Fail(fmt::format("\"{}\" needs more words", line.words[0]));
        return line.words[index];
    }

    Lobe LobeOf(const Line& line) const {
        return Lobe({Number(line, 1), Number(line, 2)}, Number(line, 3), Number(line, 4), Optional(line, 5, 0));
    }

    void Handle(const Line& line) {
        const std::string& verb = line.words[0];
        if (verb == "//") {
            containers_.back().notes.push_back(line.text);
        } else if (verb == "object") {
            Add({line.text.substr(std::string("object ").size())});
        } else if (verb == "seed") {
            random_.Seed(static_cast<uint64_t>(Number(line, 1)));
        } else if (verb == "beach") {
            beach_ = Number(line, 1);
        } else if (verb == "group") {
            OpenGroup(line);
        } else if (verb == "end") {
            CloseGroup();
        } else if (verb == "land") {
            Land(line);
        } else if (verb == "ground") {
            Ground(line);
        } else if (verb == "road") {
            Road(line);
        } else if (verb == "size") {
            sizes_[TemplateAddress(Word(line, 1))] = Number(line, 2);
        } else if (verb == "put") {
            Put(line);
        } else if (verb == "row") {
            Row(line);
        } else if (verb == "scatter") {
            Scatter(line);
        } else if (verb == "area") {
            Area(line);
        } else if (verb == "forest") {
            Forest(line);
        } else if (verb == "keep") {
            taken_.push_back({World({Number(line, 1), Number(line, 2)}), Number(line, 3)});
        } else if (verb == "cover") {
            Cover(line);
        } else if (verb == "patch") {
            Patch(line);
        } else if (verb == "patches") {
            Patches(line);
        } else if (verb == "square") {
            Square(line);
        } else if (verb == "disc") {
            Disc(line);
        } else {
            Fail(fmt::format("no such verb \"{}\"", verb));
        }
    }

    void Add(std::vector<std::string> lines) {
        Container& into = containers_.back();
        into.entries.push_back({std::move(into.notes), std::move(lines)});
        into.notes.clear();
    }

    void OpenGroup(const Line& line) {
        std::string header = fmt::format("{{\"name\": \"{}\"", Word(line, 1));
        if (line.keys.count("tag")) header += fmt::format(", \"tag\": \"{}\"", line.keys.at("tag"));
        if (const auto layer = Key(line, "layer")) header += fmt::format(", \"layer\": {}", Num(*layer));
        Container group;
        group.origin = containers_.back().origin;
        if (const auto at = KeyPair(line, "at", ',')) {
            group.origin = {group.origin.x + at->first, group.origin.z + at->second};
            header += fmt::format(", \"position\": {}", Vec(at->first, 0, at->second));
        }
        group.header = header + ", \"children\": [";
        group.leading = std::move(containers_.back().notes);
        containers_.back().notes.clear();
        containers_.push_back(std::move(group));
    }

    void CloseGroup() {
        if (containers_.size() < 2) Fail("\"end\" without a group");
        Container group = std::move(containers_.back());
        containers_.pop_back();
        std::vector<std::string> lines{group.header};
        for (std::string& line : RenderEntries(group)) lines.push_back("  " + line);
        lines.push_back("]}");
        containers_.back().entries.push_back({std::move(group.leading), std::move(lines)});
    }

    Point2 World(Point2 local) const {
        const Point2 origin = containers_.back().origin;
        return {origin.x + local.x, origin.z + local.z};
    }

    std::string Name(const std::string& base) { return fmt::format("{}{:02}", base, counts_[base]++); }

    /// A flat piece of the ground: a thin shape of one colour on the ground's layer, which casts no shadow.
    static std::string Flat(const std::string& name, double x, double top, double z, double sx, double sz, double yaw,
                            const std::string& shape, const std::string& color, double thickness = kFlatThickness) {
        std::string text = fmt::format("{{\"name\": \"{}\", \"layer\": {}, \"position\": {}", name, kGroundLayer,
                                       Vec(x, top - thickness / 2, z));
        if (yaw != 0) text += fmt::format(", \"rotation\": {}", Vec(0, yaw, 0));
        text += fmt::format(
            ", \"components\": {{\"MeshRenderer\": {{\"mesh\": {{\"shape\": \"{}\", \"size\": {}, \"color\": "
            "\"{}\"}}, \"material\": \"{}\", \"castShadows\": false}}}}}}",
            shape, Vec(sx, thickness, sz), UnderSun(color), kGroundMaterial);
        return text;
    }

    void Land(const Line& line) {
        const Lobe lobe = LobeOf(line);
        const auto layer = [&](const char* base, double grow, double top, const char* color) {
            Add({Flat(Name(base), lobe.centre.x, top, lobe.centre.z, 2 * (lobe.rx + grow), 2 * (lobe.rz + grow),
                      lobe.yaw, "cylinder", color, kLayerThickness)});
        };
        layer("Shallows", beach_ + kShallowsReach, kShallowsTop, kShallowsColor);
        layer("Shoal", beach_ + kShoalReach, kShoalTop, kShoalColor);
        layer("Surf", beach_ + kSurfReach, kSurfTop, kSurfColor);
        layer("Sand", beach_, kSandTop, kSandColor);
        layer("Grass", 0, kGrassTop, kGrassColor);
    }

    void Ground(const Line& line) {
        const double depth = Number(line, 1), shore = Number(line, 2);
        if (depth <= 0) Fail("the strips need a depth");
        std::vector<Lobe> walkable;
        for (const Lobe& lobe : lobes_) walkable.push_back(lobe.Grown(beach_ - shore));
        std::vector<std::string> lines{
            fmt::format("{{\"name\": \"Ground\", \"layer\": {}, \"components\": {{\"BoxCollider\": [", kGroundLayer)};
        const std::vector<GroundStrip> strips = CoverWithStrips(walkable, depth);
        for (size_t i = 0; i < strips.size(); ++i) {
            const GroundStrip& s = strips[i];
            lines.push_back(fmt::format("  {{\"center\": {}, \"size\": {}}}{}",
                                        Vec(s.middle.x, -kGroundThickness / 2, s.middle.z),
                                        Vec(s.width, kGroundThickness, s.depth), i + 1 < strips.size() ? "," : ""));
        }
        lines.push_back("]}}");
        Add(std::move(lines));
    }

    std::vector<Point2> Points(const Line& line, size_t first) const {
        std::vector<Point2> points;
        for (size_t i = first; i < line.words.size(); i += 2) points.push_back({Number(line, i), Number(line, i + 1)});
        if (points.size() < 2) Fail("a path needs two points or more");
        return points;
    }

    void Road(const Line& line) {
        const std::string& kind = Word(line, 1);
        const bool dirt = kind == "dirt";
        if (!dirt && kind != "paved") Fail(fmt::format("no road of kind \"{}\"", kind));
        const char* color = dirt ? kDirtColor : kPavedColor;
        const char* verge = dirt ? kDirtVergeColor : kKerbColor;
        const double width = Number(line, 2);
        const std::vector<Point2> points = Points(line, 3);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Point2 a = points[i], b = points[i + 1];
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            const double yaw = std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
            const Point2 middle{(a.x + b.x) / 2, (a.z + b.z) / 2};
            Add({Flat(Name("Verge"), middle.x, kRoadEdgeTop, middle.z, width + 2 * kVerge, length, yaw, "box", verge)});
            Add({Flat(Name("Road"), middle.x, kRoadTop, middle.z, width, length, yaw, "box", color)});
            roads_.push_back({World(a), World(b), width / 2});
            // Round joints, so that bends have no notches.
            if (i + 1 < points.size() - 1) {
                Add({Flat(Name("Verge"), b.x, kRoadEdgeTop, b.z, width + 2 * kVerge, width + 2 * kVerge, 0, "cylinder",
                          verge)});
                Add({Flat(Name("Bend"), b.x, kRoadTop, b.z, width, width, 0, "cylinder", color)});
            }
        }
    }

    static std::string TemplateAddress(const std::string& name) {
        return name.find('/') == std::string::npos ? "Level/" + name : name;
    }
    static std::string BaseName(const std::string& address) { return address.substr(address.rfind('/') + 1); }

    void Place(const std::string& address, Point2 at, double yaw, double y, double scale, const std::string& name) {
        std::string text = fmt::format("{{\"template\": \"{}\", \"name\": \"{}\", \"position\": {}", address,
                                       name.empty() ? Name(BaseName(address)) : name, Vec(at.x, y, at.z));
        if (yaw != 0) text += fmt::format(", \"rotation\": {}", Vec(0, yaw, 0));
        if (scale != 1) text += fmt::format(", \"scale\": {}", Num(scale));
        Add({text + "}"});
        const auto size = sizes_.find(address);
        if (size != sizes_.end()) taken_.push_back({World(at), size->second * scale});
    }

    void Put(const Line& line) {
        const std::string address = TemplateAddress(Word(line, 1));
        const std::string name = line.keys.count("name") ? line.keys.at("name") : "";
        Place(address, {Number(line, 2), Number(line, 3)}, Optional(line, 4, 0), Key(line, "y").value_or(0),
              Key(line, "s").value_or(1), name);
    }

    void Row(const Line& line) {
        const std::string address = TemplateAddress(Word(line, 1));
        const double step = Number(line, 2);
        if (step <= 0) Fail("a row needs a step");
        const std::vector<Point2> points = Points(line, 3);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Point2 a = points[i], b = points[i + 1];
            const double length = std::hypot(b.x - a.x, b.z - a.z);
            const double yaw = std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
            const int count = std::max(1, static_cast<int>(std::round(length / step)));
            for (int k = 0; k < count; ++k) {
                const double t = (k + 0.5) / count;
                Place(address, {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t}, yaw, 0, 1, "");
            }
        }
    }

    bool OnLand(Point2 p) const {
        for (const Lobe& lobe : lobes_) {
            if (lobe.Grown(-kScatterInland).Contains(p)) return true;
        }
        return false;
    }

    bool Clear(Point2 p, double radius, double gap) const {
        for (const Circle& c : taken_) {
            if (std::hypot(p.x - c.centre.x, p.z - c.centre.z) < c.radius + radius + gap) return false;
        }
        for (const Segment& s : roads_) {
            if (DistanceToSegment(p, s) < s.halfWidth + kRoadClearance + radius) return false;
        }
        return true;
    }

    void Scatter(const Line& line) {
        std::vector<std::string> choices;
        std::istringstream list(Word(line, 1));
        for (std::string item; std::getline(list, item, ',');) choices.push_back(TemplateAddress(item));
        const int count = static_cast<int>(Number(line, 2));
        const Point2 centre{Number(line, 3), Number(line, 4)};
        const double reach = Number(line, 5);
        const double gap = Key(line, "gap").value_or(1);
        const auto [low, high] = KeyPair(line, "s", '-').value_or(std::make_pair(1.0, 1.0));
        for (int placed = 0, tries = 0; placed < count && tries < count * kScatterTries; ++tries) {
            // Uniform over the disc.
            const double angle = random_.Range(0, 2 * std::numbers::pi);
            const double distance = reach * std::sqrt(random_.Next());
            const Point2 at{centre.x + std::sin(angle) * distance, centre.z + std::cos(angle) * distance};
            const std::string& address = choices[random_.Below(static_cast<int>(choices.size()))];
            const double scale = std::round(random_.Range(low, high) * 100) / 100;
            const double yaw = std::round(random_.Range(0, 360));
            const auto size = sizes_.find(address);
            const double radius = (size != sizes_.end() ? size->second : 1) * scale;
            if (!OnLand(World(at)) || !Clear(World(at), radius, gap)) continue;
            Place(address, {std::round(at.x * 10) / 10, std::round(at.z * 10) / 10}, yaw, 0, scale, "");
            ++placed;
        }
    }

    void Area(const Line& line) {
        const bool hide = line.words.size() > 5 && line.words[5] == "hide";
        Add({fmt::format(
            "{{\"name\": \"{}\", \"tag\": \"Area\", \"position\": {}, \"components\": {{\"G_PathArea\": "
            "{{\"CheckRadius\": {}, \"AutoHide\": {}}}}}}}",
            Word(line, 1), Vec(Number(line, 2), 0, Number(line, 3)), Num(Number(line, 4)), hide ? "true" : "false")});
    }

    /// Map areas on a triangular lattice, so that every point of the land lies in one: `R` at least `SPACING` over
    /// the square root of 3. Only those that reach the walkable ground are written.
    void Cover(const Line& line) {
        const double radius = Number(line, 1), spacing = Number(line, 2), shore = Number(line, 3);
        if (radius * std::sqrt(3.0) < spacing) Fail("areas this far apart leave gaps between them");
        std::vector<Lobe> walkable;
        double reach = 0;
        for (const Lobe& lobe : lobes_) {
            walkable.push_back(lobe.Grown(beach_ - shore + radius * kCoverReach));
            reach = std::max(reach, std::hypot(lobe.centre.x, lobe.centre.z) + std::max(lobe.rx, lobe.rz) + beach_);
        }
        const double rowStep = spacing * std::sqrt(3.0) / 2;
        const int rows = static_cast<int>(std::ceil(reach / rowStep));
        for (int row = -rows; row <= rows; ++row) {
            const double shift = (row % 2 != 0) ? spacing / 2 : 0;
            const int columns = static_cast<int>(std::ceil(reach / spacing)) + 1;
            for (int column = -columns; column <= columns; ++column) {
                const Point2 at{column * spacing + shift, row * rowStep};
                const bool touches =
                    std::any_of(walkable.begin(), walkable.end(), [&](const Lobe& l) { return l.Contains(at); });
                if (!touches) continue;
                Add({fmt::format(
                    "{{\"name\": \"{}\", \"tag\": \"Area\", \"position\": {}, \"components\": {{\"G_PathArea\": "
                    "{{\"CheckRadius\": {}, \"AutoHide\": false}}}}}}",
                    Name("Wild"), Vec(at.x, 0, at.z), Num(radius))});
            }
        }
    }

    void Forest(const Line& line) {
        const double x = Number(line, 2), z = Number(line, 3), radius = Number(line, 4);
        const double edge = 2 * (radius + kForestEdge);
        patches_.push_back({World({x, z}), radius + kForestEdge});
        Add({fmt::format(
            "{{\"name\": \"{}\", \"position\": {}, \"components\": {{\"G_Forest\": {{\"CheckRadius\": {}}}}}, "
            "\"children\": [{}, {}]}}",
            Word(line, 1), Vec(x, 0, z), Num(radius),
            Flat("Edge", 0, kForestEdgeTop, 0, edge, edge, 0, "cylinder", Halfway(kGrassColor, kForestFloorColor)),
            Flat("Floor", 0, kForestFloorTop, 0, 2 * radius, 2 * radius, 0, "cylinder", kForestFloorColor))});
    }

    /// A tint of the ground that fades into the grass: its colour in the middle, a ring half-way to the grass round it.
    void SoftPatch(Point2 at, double rx, double rz, double yaw, const std::string& color) {
        patches_.push_back({World(at), std::max(rx, rz)});
        Add({Flat(Name("Patch"), at.x, kPatchEdgeTop, at.z, 2 * rx, 2 * rz, yaw, "cylinder",
                  Halfway(kGrassColor, color))});
        Add({Flat(Name("Patch"), at.x, kPatchTop, at.z, 2 * rx * kPatchCore, 2 * rz * kPatchCore, yaw, "cylinder",
                  color)});
    }

    std::string Colour(const std::string& color) const {
        if (color.size() != 7 || color[0] != '#') Fail("a colour is written #RRGGBB");
        return color;
    }

    void Patch(const Line& line) {
        SoftPatch({Number(line, 2), Number(line, 3)}, Number(line, 4), Number(line, 5), Optional(line, 6, 0),
                  Colour(Word(line, 1)));
    }

    /// A paved or trodden rectangle with a clean edge: a square, a yard, a field.
    void Square(const Line& line) {
        Add({Flat(Name("Square"), Number(line, 2), kSquareTop, Number(line, 3), Number(line, 4), Number(line, 5),
                  Optional(line, 6, 0), "box", Colour(Word(line, 1)))});
    }

    /// A round paved place with a clean edge on a square: round a tower, a well, a fountain.
    void Disc(const Line& line) {
        const double diameter = 2 * Number(line, 4);
        Add({Flat(Name("Disc"), Number(line, 2), kDiscTop, Number(line, 3), diameter, diameter, 0, "cylinder",
                  Colour(Word(line, 1)))});
    }

    /// N soft patches of the colours (a,b,c) round X Z, their middles on the land, each R wide by a random share.
    void Patches(const Line& line) {
        std::vector<std::string> colors;
        std::istringstream list(Word(line, 1));
        for (std::string item; std::getline(list, item, ',');) colors.push_back(Colour(item));
        const int count = static_cast<int>(Number(line, 2));
        const Point2 centre{Number(line, 3), Number(line, 4)};
        const double reach = Number(line, 5);
        const auto [low, high] = KeyPair(line, "s", '-').value_or(std::make_pair(10.0, 20.0));
        for (int placed = 0, tries = 0; placed < count && tries < count * kScatterTries; ++tries) {
            const double angle = random_.Range(0, 2 * std::numbers::pi);
            const double distance = reach * std::sqrt(random_.Next());
            const Point2 at{std::round(centre.x + std::sin(angle) * distance),
                            std::round(centre.z + std::cos(angle) * distance)};
            const std::string& color = colors[random_.Below(static_cast<int>(colors.size()))];
            const double rx = std::round(random_.Range(low, high)), rz = std::round(random_.Range(low, high));
            const double yaw = std::round(random_.Range(0, 180));
            const double radius = std::max(rx, rz);
            const bool overlaps = std::any_of(patches_.begin(), patches_.end(), [&](const Circle& c) {
                return std::hypot(World(at).x - c.centre.x, World(at).z - c.centre.z) < c.radius + radius;
            });
            if (overlaps || !OnLand(World(at))) continue;
            SoftPatch(at, rx, rz, yaw, color);
            ++placed;
        }
    }

    static std::vector<std::string> RenderEntries(const Container& container) {
        std::vector<std::string> out;
        for (size_t i = 0; i < container.entries.size(); ++i) {
            const Entry& entry = container.entries[i];
            for (const std::string& note : entry.notes) out.push_back(note);
            for (size_t k = 0; k < entry.lines.size(); ++k) {
                const bool last = k + 1 == entry.lines.size();
                out.push_back(entry.lines[k] + (last && i + 1 < container.entries.size() ? "," : ""));
            }
        }
        for (const std::string& note : container.notes) out.push_back(note);
        return out;
    }

    std::string Render() const {
        const Container& scene = containers_.front();
        std::string text;
        // The notes before the first object head the file.
        std::vector<std::string> body = RenderEntries(scene);
        size_t first = 0;
        while (first < body.size() && body[first].rfind("//", 0) == 0) text += body[first++] + "\n";
        text += "{\n  \"objects\": [\n";
        for (size_t i = first; i < body.size(); ++i) text += "    " + body[i] + "\n";
        text += "  ]\n}\n";
        return text;
    }

    LayoutRandom random_;
    double beach_ = kDefaultBeach;
    int line_ = 0;
    std::vector<Lobe> lobes_;
    std::vector<Container> containers_;
    std::map<std::string, int> counts_;
    std::map<std::string, double> sizes_;
    std::vector<Circle> taken_;
    std::vector<Segment> roads_;
    std::vector<Circle> patches_;  // that later ones keep clear of, so that no two tints overlap
};

}  // namespace

std::string MapLayout::Write(std::istream& layout) {
    return Writer().Run(layout);
}
