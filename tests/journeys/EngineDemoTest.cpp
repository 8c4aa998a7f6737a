// The engine's demonstration, driven through the same program as playtest: a tap on a button with a Chinese caption
// sends an animated figure round a wall that casts a shadow.

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/Button.h"
#include "playtest/GameTest.h"

#include <cstdlib>

namespace {

/// The demonstration's own behaviour, added by the test: a tap sends the agent to the target, and the animator hears
/// how fast it goes.
class DemoWalker : public Component {
public:
    Ref<NavAgent> agent;
    Ref<Animator> animator;
    Ref<Object> target;

    void Listen(Button& button) {
        button.Clicked().Add({this, [this] { agent->SetDestination(target->Position()); }});
    }

private:
    void OnFrame() override { animator->SetFloat("Move", Length(agent->Velocity())); }
};

class EngineDemoTest : public GameTest {
protected:
    EngineDemoTest() { options.render = true; }

    /// Where the pictures go when FOGFALL_SHOTS names a folder, for a person to look at.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }
};

TEST_F(EngineDemoTest, ATapSendsTheFigureRoundTheWallToTheFlag) {
    Launch("demo/Courtyard");
    ASSERT_TRUE(StepUntilScene("demo/Courtyard"));
    Step(10);
    Shot("demo-start");
    const Ref<Object> walker = Scene::Roots()[0]->Find("/Walker");
    ASSERT_TRUE(walker);
    const Ref<DemoWalker> director = Object::Create("Director")->AddComponent<DemoWalker>();
    director->agent = walker->GetComponent<NavAgent>();
    director->animator = walker->GetComponent<Animator>();
    director->target = walker->Find("/Flag");
    director->Listen(walker->Get<Button>("/Screen/Btn_Go"));
    const Vector3 start = walker->Position();
    ASSERT_TRUE(Shows("出发"));

    Tap("出发");
    float farthestFromLine = 0;
    bool walked = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vector3 at = walker->Position();
            farthestFromLine = std::max(farthestFromLine, std::abs(at.z - start.z));
            if (!walked && at.x > -2) {
                walked = true;
                Shot("demo-walking");
                EXPECT_EQ(walker->Get<Animator>().CurrentState(), "Walk");
            }
            return FlatDistance(at, {5, 0, 1}) < 0.3f;
        },
        12));
    // The wall spans z from -4 to 4, so the way round it leaves the straight line by more than 3.
    EXPECT_GT(farthestFromLine, 3.0f);
    StepSeconds(1);
    EXPECT_EQ(walker->Get<Animator>().CurrentState(), "Idle");
    Shot("demo-arrived");
}

}  // namespace
