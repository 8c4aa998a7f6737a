#pragma once

// Writes a scene file from a layout: a readable description of an island's places, one placed thing to a line. The
// layout's own seed makes its scatters (trees of a wood, rocks of a field), so the same layout always writes the same
// scene, byte for byte.
//
// The ground is flat pieces on layer 11, which the view light lights, stacked a little below 0, where fighters stand:
// shallows, sand and grass of every lobe, then forest floors, tints, squares and roads, each above the one before.
//
// A layout line is a verb and its words; "#" starts a note that is dropped, "//" one that is copied into the scene:
//
//   seed N                          the seed of the scatters that follow
//   beach W                         the sand's width round every lobe of land (12 unless given)
//   object {...}                    one object, as the scene file writes it
//   group NAME [tag=T] [layer=N]    an object holding the lines up to the matching "end"
//   land X Z RX RZ [YAW]            a lobe of the island: twelve-sided, RX by RZ from its middle to its grass's edge
//   ground DEPTH SHORE              the walkable ground: strips DEPTH deep over all lobes, SHORE short of the water
//   road KIND WIDTH X Z X Z ...     a road through the points; KIND is dirt or paved
//   size TEMPLATE R                 the room that TEMPLATE takes, so that scatters keep clear of it
//   put TEMPLATE X Z [YAW] [y=H] [s=SCALE] [name=N]
//   row TEMPLATE STEP X Z X Z ...   copies every STEP along the points, turned along them (fences, walls)
//   scatter TEMPLATES N X Z R [gap=G] [s=LOW-HIGH]   N copies of the templates (a,b,c) round X Z, clear of the rest
//   area NAME X Z R [hide]          a map area; "hide" lets it switch its scenery off while the player is far away
//   forest NAME X Z R               a forest zone, with its darker floor
//   patch COLOR X Z RX RZ [YAW]     a soft tint of the ground (meadows, fields, yards): its colour in the middle,
//                                   fading into the grass round it
//   patches COLORS N X Z R [s=LOW-HIGH]   N soft tints of the colours (a,b,c) round X Z, RX and RZ between LOW and
//                                   HIGH, none overlapping another
//   square COLOR X Z W D [YAW]      a flat rectangle of the ground with a clean edge (town squares, yards)
//   disc COLOR X Z R                a flat round place with a clean edge, on a square
//   keep X Z R                      keeps the scatters that follow out of a circle
//   cover R SPACING SHORE           map areas of radius R on a lattice over all the walkable ground, not hiding
//
// A group may stand "at=X,Z": the lines inside it are written from there.
//
// Templates are addresses under templates/Level/ unless they hold a "/".

#include <istream>
#include <stdexcept>
#include <string>

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace MapLayout {

/// The scene file that the layout describes. Throws a LayoutError that names the line of a fault.
std::string Write(std::istream& layout);

}  // namespace MapLayout
