#pragma once

// The land of an island as a union of lobes: flat twelve-sided ellipses, as the engine's cylinders draw them, each
// turned about the vertical. The walkable ground is written as strips of boxes, which is all the navigation bake
// needs; the strips stay inside the lobes, so that their ragged ends lie on the beach, never over the water.

#include <vector>

struct Point2 {
    double x = 0, z = 0;
};

/// A convex twelve-gon: the outline of a cylinder of diameters `rx` x `rz` across, turned by `yaw` degrees.
class Lobe {
public:
    Lobe(Point2 centre, double rx, double rz, double yaw);

    /// The lobe grown (or shrunk, for a negative margin) by `margin` along both radii.
    Lobe Grown(double margin) const;
    bool Contains(Point2 p) const;
    /// The stretch of the horizontal line at `z` inside the lobe; false when it misses.
    bool Chord(double z, double& left, double& right) const;

    Point2 centre;
    double rx, rz, yaw;

private:
    std::vector<Point2> corners_;
};

/// A walkable box of ground: its middle and its size across x and z.
struct GroundStrip {
    Point2 middle;
    double width = 0, depth = 0;
};

/// Strips `depth` deep that cover the union of `lobes` from within, each one stretch of a horizontal band that is
/// inside some lobe along the whole band.
std::vector<GroundStrip> CoverWithStrips(const std::vector<Lobe>& lobes, double depth);
