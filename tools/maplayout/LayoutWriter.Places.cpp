// The things that a layout places: single ones, rows along paths, scatters kept clear of each other and of the
// roads, and the map areas.

#include "LayoutWriter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Scatters keep this far inside the grass, and this far from a road's edge.
constexpr double kScatterInland = 4;
constexpr double kRoadClearance = 1.5;
// A lattice area is kept when its middle lies within this share of its radius from the walkable ground.
constexpr double kCoverReach = 0.9;

// Projects `p` onto the segment's line as a share `t` of its length and holds `t` between the
// ends. From (0, 0) to (10, 0) the point (13, 4) gives 1.3, held at 1, so the distance is 5. A
// segment of no length counts as its first point, which avoids a division by zero.
double DistanceToSegment(Point2 p, const Segment& s) {
    const double dx = s.b.x - s.a.x, dz = s.b.z - s.a.z;
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0 ? ((p.x - s.a.x) * dx + (p.z - s.a.z) * dz) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (s.a.x + t * dx), p.z - (s.a.z + t * dz));
}

// Without a slash `rfind` gives `npos`, which wraps to 0 when 1 is added, so the whole address
// comes back.
std::string BaseName(const std::string& address) {
    return address.substr(address.rfind('/') + 1);
}

}  // namespace

// `sizes_` is keyed by this result, so a verb that names a template must come through here for its
// size to be found.
std::string LayoutWriter::TemplateAddress(const std::string& name) {
    return name.find('/') == std::string::npos ? "Level/" + name : name;
}

void LayoutWriter::Place(const std::string& address, Point2 at, double yaw, double y, double scale,
                         const std::string& name) {
    std::string text = fmt::format("{{\"template\": \"{}\", \"name\": \"{}\", \"position\": {}", address,
                                   name.empty() ? Name(BaseName(address)) : name, Vec(at.x, y, at.z));
    if (yaw != 0) text += fmt::format(", \"rotation\": {}", Vec(0, yaw, 0));
    if (scale != 1) text += fmt::format(", \"scale\": {}", Num(scale));
    Add({text + "}"});
    // Only a template whose size is already known leaves a circle, so its `size` line must come
    // before the lines that place it. The circle is in world coordinates, while the position
    // written above is relative to the open group.
    const auto size = sizes_.find(address);
    if (size != sizes_.end()) taken_.push_back({World(at), size->second * scale});
}

void LayoutWriter::Put(const Line& line) {
    const std::string address = TemplateAddress(Word(line, 1));
    const std::string name = line.keys.count("name") ? line.keys.at("name") : "";
    Place(address, {Number(line, 2), Number(line, 3)}, Optional(line, 4, 0), Key(line, "y").value_or(0),
          Key(line, "s").value_or(1), name);
}

void LayoutWriter::Row(const Line& line) {
    const std::string address = TemplateAddress(Word(line, 1));
    const double step = Number(line, 2);
    if (step <= 0) Fail("a row needs a step");
    const std::vector<Point2> points = Points(line, 3);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point2 a = points[i], b = points[i + 1];
        const double length = std::hypot(b.x - a.x, b.z - a.z);
        const double yaw = std::atan2(b.x - a.x, b.z - a.z) * kDegrees;
        // The step is stretched or squeezed to fit each segment: length 10 with step 4 gives 3
        // things, 3.33 apart, at 1/6, 1/2 and 5/6 of the way. Standing in the middle of their
        // parts, they never double up at a corner.
        const int count = std::max(1, static_cast<int>(std::round(length / step)));
        for (int k = 0; k < count; ++k) {
            const double t = (k + 0.5) / count;
            Place(address, {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t}, yaw, 0, 1, "");
        }
    }
}

// Takes world coordinates. Each lobe is shrunk on its own, so a point near the rims of two
// overlapping lobes is refused.
bool LayoutWriter::OnLand(Point2 p) const {
    for (const Lobe& lobe : lobes_) {
        if (lobe.Grown(-kScatterInland).Contains(p)) return true;
    }
    return false;
}

// `gap` counts only between things; roads have their own clearance. With radius 1 and gap 1, a
// taken circle of radius 2 must be at least 4 away, middle to middle. Only what earlier lines
// recorded is seen.
bool LayoutWriter::Clear(Point2 p, double radius, double gap) const {
    for (const Circle& c : taken_) {
        if (std::hypot(p.x - c.centre.x, p.z - c.centre.z) < c.radius + radius + gap) return false;
    }
    for (const Segment& s : roads_) {
        if (DistanceToSegment(p, s) < s.halfWidth + kRoadClearance + radius) return false;
    }
    return true;
}

void LayoutWriter::Scatter(const Line& line) {
    std::vector<std::string> choices;
    std::istringstream list(Word(line, 1));
    for (std::string item; std::getline(list, item, ',');) choices.push_back(TemplateAddress(item));
    const int count = static_cast<int>(Number(line, 2));
    const Point2 centre{Number(line, 3), Number(line, 4)};
    const double reach = Number(line, 5);
    const double gap = Key(line, "gap").value_or(1);
    const auto [low, high] = KeyPair(line, "s", '-').value_or(std::make_pair(1.0, 1.0));
    // The limit on tries ends the loop when the disc is full, so fewer than `count` may be placed,
    // without an error. Each try makes all its draws before the tests; adding, dropping or
    // reordering one changes the layout that a seed gives.
    for (int placed = 0, tries = 0; placed < count && tries < count * kScatterTries; ++tries) {
        // Uniform over the disc.
        const double angle = random_.Range(0, 2 * std::numbers::pi);
        // The square root makes up for area growing with the square of the distance: a draw of
        // 0.25 lands at half the reach, within which a quarter of the disc lies.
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

void LayoutWriter::Area(const Line& line) {
    const bool hide = line.words.size() > 5 && line.words[5] == "hide";
    Add({fmt::format(
        "{{\"name\": \"{}\", \"tag\": \"Area\", \"position\": {}, \"components\": {{\"G_PathArea\": "
        "{{\"CheckRadius\": {}, \"AutoHide\": {}}}}}}}",
        Word(line, 1), Vec(Number(line, 2), 0, Number(line, 3)), Num(Number(line, 4)), hide ? "true" : "false")});
}

void LayoutWriter::Cover(const Line& line) {
    const double radius = Number(line, 1), spacing = Number(line, 2), shore = Number(line, 3);
    // The middles form a lattice of equal triangles, whose farthest point from any middle is
    // `spacing` / sqrt(3) away. A spacing of 10 thus needs a radius of at least 5.77.
    if (radius * std::sqrt(3.0) < spacing) Fail("areas this far apart leave gaps between them");
    std::vector<Lobe> walkable;
    double reach = 0;
    for (const Lobe& lobe : lobes_) {
        // The same walkable edge as in `Ground`, pushed out so that a circle is kept when its
        // middle is off the ground but its rim still reaches it. Beach 6, shore 2 and radius 10
        // grow the lobe by 4 + 9 = 13.
        walkable.push_back(lobe.Grown(beach_ - shore + radius * kCoverReach));
        reach = std::max(reach, std::hypot(lobe.centre.x, lobe.centre.z) + std::max(lobe.rx, lobe.rz) + beach_);
    }
    const double rowStep = spacing * std::sqrt(3.0) / 2;
    const int rows = static_cast<int>(std::ceil(reach / rowStep));
    for (int row = -rows; row <= rows; ++row) {
        // Compared with 0 and not 1, because the remainder of a negative odd row is -1.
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
