#pragma once

// A family's level and ability as the chart and the team editor show them: a row of stars, one more than the level,
// or a lock for a family of which nothing is owned; the ability's text with its strength at that level, led by the
// line that tells how to unlock it while locked. Costs nothing per frame.

#include <string>

class Object;

namespace TAVO_Data {
struct CharHomeInfo;
}

namespace HomeInfoShow {

/// "Lock" shown while locked (level below 0), "ListStar" otherwise with "Star" + i + "/Image" shown for i <= level.
void Level(Object& tf_level, int level);
/// "Lock" shown while locked, "Text" the ability at the level (at level 0 while locked).
void Power(Object& tf_power, const TAVO_Data::CharHomeInfo& home, int level);
/// The ability's text at a level: the family's text with "{0}" filled by that level's strength.
std::string PowerText(const TAVO_Data::CharHomeInfo& home, int level);

}  // namespace HomeInfoShow
