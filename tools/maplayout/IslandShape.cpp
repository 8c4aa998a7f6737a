#include "IslandShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kCorners = 12;  // as many sides as the engine's round shapes have
constexpr double kDegrees = std::numbers::pi / 180;

struct Stretch {
    double left, right;
};

/// Merges overlapping stretches of one band, in order from the left.
std::vector<Stretch> Merged(std::vector<Stretch> stretches) {
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.left < b.left; });
    std::vector<Stretch> merged;
    for (const Stretch& s : stretches) {
        if (!merged.empty() && s.left <= merged.back().right) {
            merged.back().right = std::max(merged.back().right, s.right);
        } else {
            merged.push_back(s);
        }
    }
    return merged;
}

}  // namespace

Lobe::Lobe(Point2 centre_, double rx_, double rz_, double yaw_) : centre(centre_), rx(rx_), rz(rz_), yaw(yaw_) {
    const double c = std::cos(yaw * kDegrees), s = std::sin(yaw * kDegrees);
    for (int i = 0; i < kCorners; ++i) {
        // The engine's cylinder puts its first corner on +z and goes round towards +x.
        const double angle = 2 * std::numbers::pi * i / kCorners;
        const double x = std::sin(angle) * rx, z = std::cos(angle) * rz;
        corners_.push_back({centre.x + x * c + z * s, centre.z + z * c - x * s});
    }
}

Lobe Lobe::Grown(double margin) const {
    return Lobe(centre, rx + margin, rz + margin, yaw);
}

bool Lobe::Contains(Point2 p) const {
    // Convex and wound one way round: inside when on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < kCorners; ++i) {
        const Point2 a = corners_[i], b = corners_[(i + 1) % kCorners];
        const double cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        const int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (side == 0) continue;
        if (sign == 0) sign = side;
        if (side != sign) return false;
    }
    return true;
}

bool Lobe::Chord(double z, double& left, double& right) const {
    bool found = false;
    for (int i = 0; i < kCorners; ++i) {
        const Point2 a = corners_[i], b = corners_[(i + 1) % kCorners];
        if ((z < std::min(a.z, b.z)) || (z > std::max(a.z, b.z)) || a.z == b.z) continue;
        const double x = a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z);
        if (!found) {
            left = right = x;
            found = true;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return found && right > left;
}

std::vector<GroundStrip> CoverWithStrips(const std::vector<Lobe>& lobes, double depth) {
    double low = 1e30, high = -1e30;
    for (const Lobe& lobe : lobes) {
        const double reach = std::max(lobe.rx, lobe.rz);
        low = std::min(low, lobe.centre.z - reach);
        high = std::max(high, lobe.centre.z + reach);
    }
    std::vector<GroundStrip> strips;
    for (double z0 = std::floor(low / depth) * depth; z0 < high; z0 += depth) {
        const double z1 = z0 + depth;
        std::vector<Stretch> band;
        for (const Lobe& lobe : lobes) {
            // A convex lobe is at least as wide inside the band as at the narrower of its two edges.
            double l0, r0, l1, r1;
            if (!lobe.Chord(z0, l0, r0) || !lobe.Chord(z1, l1, r1)) continue;
            const Stretch s{std::max(l0, l1), std::min(r0, r1)};
            if (s.right > s.left) band.push_back(s);
        }
        for (const Stretch& s : Merged(band)) {
            strips.push_back({{(s.left + s.right) / 2, (z0 + z1) / 2}, s.right - s.left, depth});
        }
    }
    return strips;
}
