/*
 * Pins down the order in which panels and modules play their sound, run their hook and switch
 * their parts. HookPanel and HookModule override the four hooks and write each call, with the
 * visibility of the children at that moment, into one shared list. A test opens or closes through
 * the base class and compares the list taken by TakeHooks, which also empties it for the next
 * step.
 */
#include "Engine/Animation/Animation.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_Module.h"
#include "UI/Framework/UI_Panel.h"

using ::testing::ElementsAre;

namespace {

/// Writes down each hook with what its children show at that moment.
std::vector<std::string>& Hooks() {
    // The engine creates the components from the screen's JSON, so they reach the list through
    // this static. It outlives a single test, which is why the fixture clears it.
    static std::vector<std::string> hooks;
    return hooks;
}

std::string Shown(Object& self, const char* child) {
    return self.At(child).IsActive() ? std::string(child) + " shown" : std::string(child) + " hidden";
}

class HookPanel : public UI_Panel {
public:
    // The close button below names HookPanel.Btn_PanelClose, a handler that this class gets only
    // through UI_Panel's schema.
    static void Describe(Schema<HookPanel>& schema) { schema.Include<UI_Panel>(); }

    void OnOpen() override { Hooks().push_back("OnOpen: " + Shown(Owner(), "Show") + ", " + Shown(Owner(), "Back")); }
    void OnClose() override { Hooks().push_back("OnClose: " + Shown(Owner(), "Show") + ", " + Shown(Owner(), "Back")); }
    void OpenSound() override { Hooks().push_back("OpenSound: " + Shown(Owner(), "Show")); }
    void CloseSound() override { Hooks().push_back("CloseSound"); }
};

class HookModule : public UI_Module {
public:
    void OnOpen() override { Hooks().push_back("OnOpen: " + Shown(Owner(), "Show")); }
    void OnClose() override { Hooks().push_back("OnClose: " + Shown(Owner(), "Show")); }
    void OpenSound() override { Hooks().push_back("OpenSound: " + Shown(Owner(), "Show")); }
    void CloseSound() override { Hooks().push_back("CloseSound: " + Shown(Owner(), "Show")); }
};

// Panel stands before Other and Module, so a move to the end of the canvas's children can be seen.
// Module's Show has no inactive flag and is therefore visible before the module is opened.
constexpr std::string_view kPanelScreen = R"([
  {"name": "Frame", "rect": {"position": [300, 0], "size": [800, 600]}},
  {"template": "UI/Framework/Panel", "name": "Panel", "with": {"title": "设置", "close": "HookPanel.Btn_PanelClose"},
   "components": {"HookPanel": {}}},
  {"name": "Other", "rect": {"size": [200, 200]}, "components": {"Image": {}}},
  {"name": "Module", "components": {"HookModule": {}}, "children": [{"name": "Show"}]}
])";

}  // namespace

class PanelTest : public ScreenTest {
protected:
    PanelTest() {
        // The types must be registered before the canvas that names them is spawned.
        components.Add<HookPanel, HookModule>();
        canvas = CanvasWith(kPanelScreen);
        panel = &canvas->Get<HookPanel>("Panel");
        Hooks().clear();
    }

    static std::vector<std::string> TakeHooks() { return std::exchange(Hooks(), {}); }

    Ref<Object> canvas;
    HookPanel* panel = nullptr;
};

TEST_F(PanelTest, APanelStartsHiddenAndShowsAndHidesItsPartsInAFixedOrder) {
    // An empty parent leaves the panel where it is, under the canvas. Init also hides Show and
    // Back, which the next checks rely on.
    panel->Init({});
    Object& self = panel->Owner();
    EXPECT_FALSE(self.At("Show").IsActive());
    EXPECT_FALSE(self.At("Back").IsActive());
    EXPECT_FALSE(panel->IsOpen());

    panel->PanelOpen(false);
    // The sound comes before the parts are shown and OnOpen after, so OnOpen can work with visible
    // children.
    EXPECT_THAT(TakeHooks(), ElementsAre("OpenSound: Show hidden", "OnOpen: Show shown, Back shown"));
    EXPECT_TRUE(panel->IsOpen());
    // It now draws in front of the siblings that came after it.
    EXPECT_EQ(canvas->Children().back().get(), &self);

    panel->PanelClose(false);
    // On closing, both hooks run while the parts are still visible; they are hidden only
    // afterwards.
    EXPECT_THAT(TakeHooks(), ElementsAre("CloseSound", "OnClose: Show shown, Back shown"));
    EXPECT_FALSE(self.At("Show").IsActive());
    EXPECT_FALSE(self.At("Back").IsActive());
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PanelTest, OpeningAnOpenPanelRunsEveryStepAgain) {
    panel->Init({});
    panel->PanelOpen(false);
    // Puts Other in front, so that the second opening has to bring the panel forward again.
    canvas->At("Other").MoveToLastSibling();
    // Lets the first opening animation finish; otherwise a scale below 1 later on would not prove
    // a restart.
    StepSeconds(0.5f);
    panel->PanelOpen(true);
    EXPECT_THAT(TakeHooks(), ElementsAre("OpenSound: Show hidden", "OnOpen: Show shown, Back shown",
                                         "OpenSound: Show shown", "OnOpen: Show shown, Back shown"));
    EXPECT_EQ(canvas->Children().back().get(), &panel->Owner());
    // The card's opening animation starts over: it grows into place again.
    Step();
    EXPECT_LT(panel->Show()->LocalScale().x, 1.0f);
    EXPECT_TRUE(panel->Show()->GetComponent<Animation>()->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel->Show()->LocalScale().x, 1.0f);
}

TEST_F(PanelTest, APanelGivenAParentFillsItAndItsCloseButtonClosesIt) {
    panel->Init(canvas->Find("Frame"));
    Object& self = panel->Owner();
    EXPECT_EQ(self.Parent(), canvas->Find("Frame"));
    // Frame is 800 x 600 at (300, 0), and the panel takes over both values.
    EXPECT_EQ(self.Get<WidgetRect>().Size(), Vector2(800, 600));
    EXPECT_EQ(self.Get<WidgetRect>().WorldPosition(), Vector2(300, 0));

    panel->PanelOpen(false);
    // The card grows while it opens, so the button's centre is read only once it has come to rest.
    StepSeconds(0.5f);
    // Drops the hooks of the opening, leaving just those caused by the tap.
    TakeHooks();
    const Vector2 close = CentreOf(self.At("Show/Btn_Close"));
    Down(0, close);
    Up(0, close);
    EXPECT_THAT(TakeHooks(), ElementsAre("CloseSound", "OnClose: Show shown, Back shown"));
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(PanelTest, AModuleClosesAfterHidingItsShow) {
    HookModule& module = canvas->Get<HookModule>("Module");
    module.ModuleOpen(false);
    EXPECT_TRUE(module.IsOpen());
    module.ModuleClose(false);
    // Unlike a panel, a module hides Show between CloseSound and OnClose, so an OnClose override
    // finds it already inactive.
    EXPECT_THAT(TakeHooks(), ElementsAre("OpenSound: Show shown", "OnOpen: Show shown", "CloseSound: Show shown",
                                         "OnClose: Show hidden"));
    EXPECT_FALSE(module.IsOpen());
    EXPECT_FALSE(module.Show()->IsActive());
}
