// The ground of the island: the layers of every lobe, the walkable strips, roads, forest floors and the tints and
// paved places over the grass, each a flat piece a little above the one below it.

#include "LayoutWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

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

/// A flat piece of the ground: a thin shape of one colour on the ground's layer, which casts no shadow.
std::string Flat(const std::string& name, double x, double top, double z, double sx, double sz, double yaw,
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

}  // namespace

void LayoutWriter::Land(const Line& line) {
    const Lobe lobe = LobeOf(line);
    const auto layer = [&](const char* base, double grow, double top, const char* color) {
        Add({Flat(Name(base), lobe.centre.x, top, lobe.centre.z, 2 * (lobe.rx + grow), 2 * (lobe.rz + grow), lobe.yaw,
                  "cylinder", color, kLayerThickness)});
    };
    layer("Shallows", beach_ + kShallowsReach, kShallowsTop, kShallowsColor);
    layer("Shoal", beach_ + kShoalReach, kShoalTop, kShoalColor);
    layer("Surf", beach_ + kSurfReach, kSurfTop, kSurfColor);
    layer("Sand", beach_, kSandTop, kSandColor);
    layer("Grass", 0, kGrassTop, kGrassColor);
}

void LayoutWriter::Ground(const Line& line) {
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

void LayoutWriter::Road(const Line& line) {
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

void LayoutWriter::Forest(const Line& line) {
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

void LayoutWriter::SoftPatch(Point2 at, double rx, double rz, double yaw, const std::string& color) {
    patches_.push_back({World(at), std::max(rx, rz)});
    Add({Flat(Name("Patch"), at.x, kPatchEdgeTop, at.z, 2 * rx, 2 * rz, yaw, "cylinder", Halfway(kGrassColor, color))});
    Add({Flat(Name("Patch"), at.x, kPatchTop, at.z, 2 * rx * kPatchCore, 2 * rz * kPatchCore, yaw, "cylinder", color)});
}

std::string LayoutWriter::Colour(const std::string& color) const {
    if (color.size() != 7 || color[0] != '#') Fail("a colour is written #RRGGBB");
    return color;
}

void LayoutWriter::Patch(const Line& line) {
    SoftPatch({Number(line, 2), Number(line, 3)}, Number(line, 4), Number(line, 5), Optional(line, 6, 0),
              Colour(Word(line, 1)));
}

void LayoutWriter::Square(const Line& line) {
    Add({Flat(Name("Square"), Number(line, 2), kSquareTop, Number(line, 3), Number(line, 4), Number(line, 5),
              Optional(line, 6, 0), "box", Colour(Word(line, 1)))});
}

void LayoutWriter::Disc(const Line& line) {
    const double diameter = 2 * Number(line, 4);
    Add({Flat(Name("Disc"), Number(line, 2), kDiscTop, Number(line, 3), diameter, diameter, 0, "cylinder",
              Colour(Word(line, 1)))});
}

void LayoutWriter::Patches(const Line& line) {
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
