/*
 * Fills a family's stars, lock and ability text from its level, where a level below 0 means
 * locked. Level and Power each switch their own part of the layout, and Power takes its wording
 * from PowerText.
 */
#include "UI/Menu/Chart/HomeInfoShow.h"

#include "Data/Tables/CharRecords.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Label.h"

#include <fmt/format.h>
#include <algorithm>

namespace {

constexpr const char* kUnlockLine = "<color=#FB2F2F>解锁获得能力</color>\n";

}  // namespace

namespace HomeInfoShow {

void Level(Object& tf_level, int level) {
    const bool locked = level < 0;
    tf_level.At("Lock").SetActive(locked);
    Object& stars = tf_level.At("ListStar");
    stars.SetActive(!locked);
    if (locked) return;
    for (int i = 0; i < stars.ChildCount(); ++i) {
        // Level 1 lights Star0 and Star1; a child without such a star is passed over.
        if (const Ref<Object> star = stars.Find("Star" + std::to_string(i) + "/Image")) star->SetActive(i <= level);
    }
}

void Power(Object& tf_power, const TAVO_Data::CharHomeInfo& home, int level) {
    const bool locked = level < 0;
    tf_power.At("Lock").SetActive(locked);
    const std::string text = PowerText(home, locked ? 0 : level);
    tf_power.Get<Label>("Text").SetText(locked ? kUnlockLine + text : text);
}

std::string PowerText(const TAVO_Data::CharHomeInfo& home, int level) {
    std::string format = TAVO_Data::Data_Lang::Instance().GetLangOne(home.powerLang);
    // Without strengths the text stays unfilled, and the clamp below would have no valid range.
    if (home.power.empty()) return format;
    // A table with fewer strengths than levels shows the last one it has.
    const auto entry = static_cast<size_t>(std::clamp(level, 0, static_cast<int>(home.power.size()) - 1));
    // The pattern comes from the language table and is parsed only at run time, so a malformed
    // placeholder throws; the raw text is shown then.
    try {
        return fmt::format(fmt::runtime(format), home.power[entry].power);
    } catch (const fmt::format_error&) {
        return format;
    }
}

}  // namespace HomeInfoShow
