/*
 * Adds a line to the kill feed for each kill and slides it in from the left. Player_KillAdd clones
 * the template, fills it and starts KillLine, which waits for the text widths, lays the line out
 * and moves it. The list holds at most five lines, so a line may be destroyed while its routine
 * still runs; the routine therefore tests it after each wait.
 */
#include "UI/Hud/UI_Level.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"

namespace {

constexpr size_t kLinesMax = 5;
constexpr float kStartX = -300;
constexpr float kStepX = 80;
constexpr float kStepSeconds = 0.02f;
constexpr float kGap = 10;
constexpr float kLineHeight = 40;
constexpr float kIconHeightMax = 36;
constexpr const char* kNoKiller = " ";

// A text of nothing but spaces, or an empty one, counts as measured at once; waiting for its width
// could last forever.
bool Measured(const Label& label) {
    const std::string& text = label.GetText();
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    return blank || label.Owner().Get<WidgetRect>().Width() > 0;
}

}  // namespace

void UI_Level::Player_KillAdd(const std::string& killer, const std::string& victim, std::shared_ptr<Sprite> weapon) {
    const Ref<Object> line = obj_kill->Clone();
    line->SetActive(true);
    // A sixth line removes the oldest first, keeping the list at five.
    if (list_kill.size() >= kLinesMax) {
        if (list_kill.front()) list_kill.front()->Destroy();
        list_kill.erase(list_kill.begin());
    }
    list_kill.push_back(line);

    Object& back = line->At("Back");
    back.Get<WidgetRect>().anchoredPosition = Vector2(kStartX, 0);
    // Names are players' own texts: tags in them are shown, not obeyed.
    for (auto [path, text] : {std::pair{"Killer", &killer}, std::pair{"Deader", &victim}}) {
        Label& label = back.Get<Label>(path);
        label.richText = false;
        label.SetText(*text);
    }
    Image& icon = back.Get<Image>("Weapon");
    icon.SetSprite(std::move(weapon));
    // Asks the icon and not `weapon`, which the move has emptied.
    icon.Owner().SetActive(icon.GetSprite() != nullptr);
    if (icon.GetSprite()) {
        // The native size has to be set before measuring. An icon of 100 by 72 is then halved to
        // 50 by 36, keeping its proportions.
        icon.SetNativeSize();
        WidgetRect& rect = icon.Owner().Get<WidgetRect>();
        const Vector2 size = rect.Size();
        // Icons drawn large still fit the line.
        if (size.y > kIconHeightMax) rect.SetSize(size * (kIconHeightMax / size.y));
    }
    StartRoutine(KillLine(line));
}

Routine UI_Level::KillLine(Ref<Object> line) {
    // The labels take their text's width once the layout has measured them; a blank name (a death without a
    // killer, a player without a name) may keep a width of 0.
    co_await Until([&line] {
        return !line || (Measured(line->Get<Label>("Back/Killer")) && Measured(line->Get<Label>("Back/Deader")));
    });
    if (!line) co_return;
    KillLine_Layout(*line);
    WidgetRect& back = line->Get<WidgetRect>("Back");
    // Starting at -300, the line passes -220, -140 and -60 and reaches 20 on the fourth step; the
    // assignment after the loop sets it to exactly 0. `back` belongs to the line, so it is used
    // only after the line has been tested.
    while (line && back.anchoredPosition.x < 0) {
        co_await Seconds(kStepSeconds);
        if (!line) co_return;
        back.anchoredPosition.x += kStepX;
    }
    back.anchoredPosition = Vector2(0, 0);
}

void UI_Level::KillLine_Layout(Object& line) {
    Object& back = line.At("Back");
    const Label& killer = back.Get<Label>("Killer");
    WidgetRect& killerRect = back.Get<WidgetRect>("Killer");
    WidgetRect& weapon = back.Get<WidgetRect>("Weapon");
    WidgetRect& victim = back.Get<WidgetRect>("Deader");
    const bool noKiller = killer.GetText() == kNoKiller;
    const float weaponWidth = weapon.Owner().IsActive() ? weapon.Width() : 0;
    weapon.anchoredPosition.x = noKiller ? kGap : killerRect.Width() + 2 * kGap;
    victim.anchoredPosition.x = weapon.anchoredPosition.x + weaponWidth + kGap;
    back.Get<WidgetRect>().SetSize(Vector2(victim.anchoredPosition.x + victim.Width() + kGap, kLineHeight));
}
