#pragma once

// The writer behind MapLayout::Write. It reads a layout's lines, keeps open the groups that they stand in, and
// writes each line's objects; one writer writes one scene. Its draws come from the layout's own seed, in the order of
// the lines, so that the same layout always writes the same scene.

#include "IslandShape.h"
#include "LayoutRandom.h"

#include <fmt/format.h>

#include <cstdint>
#include <istream>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A number as the scene writes it: at most two decimals, no trailing zeros, never "-0".
inline std::string Num(double value) {
    std::string text = fmt::format("{:.2f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

/// A vector as the scene writes it.
inline std::string Vec(double x, double y, double z) {
    return fmt::format("[{}, {}, {}]", Num(x), Num(y), Num(z));
}

/// One entry of an array in the written file, with the copied notes that stand before it.
struct Entry {
    std::vector<std::string> notes;
    std::vector<std::string> lines;  // the first and any further lines of the entry, unindented
};

/// The scene's own list of objects, or a group's children, while it is being written.
struct Container {
    std::string header;                // "" for the scene's own list
    Point2 origin;                     // of the group in the world; its lines are written from it
    std::vector<std::string> leading;  // the notes before the group itself
    std::vector<Entry> entries;
    std::vector<std::string> notes;  // waiting for the next entry
};

/// A round place that scatters keep clear of.
struct Circle {
    Point2 centre;
    double radius;
};

/// A stretch of road, which scatters keep clear of.
struct Segment {
    Point2 a, b;
    double halfWidth;
};

/// One line of the layout: its verb and words, its key=value words apart.
struct Line {
    int number = 0;
    std::vector<std::string> words;
    std::map<std::string, std::string> keys;  // word=value
    std::string text;                         // the whole line
};

class LayoutWriter {
public:
    std::string Run(std::istream& layout);

private:
    // Reading the layout (LayoutWriter.cpp)
    [[noreturn]] void Fail(const std::string& message) const;
    /// `text` as a number, or a fault that names `what`.
    double Parse(const std::string& text, const std::string& what) const;
    double Number(const Line& line, size_t index) const;
    double Optional(const Line& line, size_t index, double fallback) const;
    std::optional<double> Key(const Line& line, const std::string& key) const;
    /// A key written A<separator>B, such as at=X,Z or s=LOW-HIGH.
    std::optional<std::pair<double, double>> KeyPair(const Line& line, const std::string& key, char separator) const;
    const std::string& Word(const Line& line, size_t index) const;
    Lobe LobeOf(const Line& line) const;
    std::vector<Point2> Points(const Line& line, size_t first) const;
    void Handle(const Line& line);

    // The scene's entries and groups (LayoutWriter.cpp)
    void Add(std::vector<std::string> lines);
    void OpenGroup(const Line& line);
    void CloseGroup();
    Point2 World(Point2 local) const;
    std::string Name(const std::string& base);
    std::string Render() const;

    // The ground: lobes, the walkable strips, roads, forests and tints (LayoutWriter.Ground.cpp)
    void Land(const Line& line);
    void Ground(const Line& line);
    void Road(const Line& line);
    void Forest(const Line& line);
    /// A tint of the ground that fades into the grass: its colour in the middle, a ring half-way to the grass round it.
    void SoftPatch(Point2 at, double rx, double rz, double yaw, const std::string& color);
    std::string Colour(const std::string& color) const;
    void Patch(const Line& line);
    /// A paved or trodden rectangle with a clean edge: a square, a yard, a field.
    void Square(const Line& line);
    /// A round paved place with a clean edge on a square: round a tower, a well, a fountain.
    void Disc(const Line& line);
    /// N soft patches of the colours (a,b,c) round X Z, their middles on the land, each R wide by a random share.
    void Patches(const Line& line);

    // Placed things, scatters and map areas (LayoutWriter.Places.cpp)
    static std::string TemplateAddress(const std::string& name);
    void Place(const std::string& address, Point2 at, double yaw, double y, double scale, const std::string& name);
    void Put(const Line& line);
    void Row(const Line& line);
    bool OnLand(Point2 p) const;
    bool Clear(Point2 p, double radius, double gap) const;
    void Scatter(const Line& line);
    void Area(const Line& line);
    /// Map areas on a triangular lattice, so that every point of the land lies in one: `R` at least `SPACING` over
    /// the square root of 3. Only those that reach the walkable ground are written.
    void Cover(const Line& line);

    static constexpr double kDefaultBeach = 12;
    static constexpr double kDegrees = 180 / std::numbers::pi;
    /// Draws per thing that a scatter or a tint may take to find a free place.
    static constexpr int kScatterTries = 40;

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
