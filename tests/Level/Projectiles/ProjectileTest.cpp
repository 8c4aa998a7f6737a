// Projectiles flying through the real engine: arcs and their landing, rockets that stop at what they touch, tracers,
// the shotgun's spread, and flights that start late by the time a message took.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/ItemTest.h"
#include "Level/Projectiles/G_Bomb_Fly.h"
#include "Level/Projectiles/G_Bullet_Fly.h"
#include "Level/Projectiles/G_Bullet_FlyCheck.h"
#include "Level/Projectiles/G_Bullet_FlyMulti.h"

namespace {

using namespace TAVO_Data;

// Row ids for GetBulletById, which finds them only once the tables are loaded.
constexpr int kPistolRounds = 2000;
constexpr int kShells = 2003;
constexpr int kRocket = 2004;

// Builds projectiles from their templates and steps them until they are gone. The tests hold a Ref
// to the object beside the component, because that Ref turns false on removal and so shows when a
// flight has ended.
class ProjectileTest : public ItemTest {
protected:
    ProjectileTest() { LoadTables(); }

    // The template has to carry a T, as the tests use the result straight away. Nothing flies
    // until the caller has also called Init.
    template <class T>
    Ref<T> Make(std::string_view address, Vector3 at, Quaternion rotation = {}) {
        const Ref<Object> object = Template::Load(address)->Instantiate(at, rotation);
        return object->GetComponent<T>();
    }
    // Sets just the two values that shape a throw; the rest of the info keeps its defaults.
    static BombInfo Throwable(float flyTime, float flyDis) {
        BombInfo info;
        info.flyTime = flyTime;
        info.flyDis = flyDis;
        return info;
    }
    static BulletInfo Rocket(float speed) {
        // A copy of the table's row, so the changed speed stays out of the table and of other
        // tests.
        BulletInfo info = Data_Asset::Instance().GetBulletById(kRocket);
        info.flySpeed = speed;
        return info;
    }
    /// Steps until `object` is gone, at most `seconds`; gives where it was at the start of its last frame.
    Vector3 LastPlace(const Ref<Object>& object, float seconds) {
        // The place is noted before each step, since an object that went during the step can't be
        // asked any more. The result therefore lies one frame before the end. `object` must be
        // alive on entry, and passing kFrameSeconds allows exactly one step.
        Vector3 last = object->Position();
        for (float t = 0; object && t < seconds; t += kFrameSeconds) {
            last = object->Position();
            Step();
        }
        EXPECT_FALSE(object) << "still flying";
        return last;
    }
    // Looks at root objects only and gives the first of that name, or an empty Ref.
    Ref<Object> Find(std::string_view name) {
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == name) return root.get();
        }
        return {};
    }
};

TEST_F(ProjectileTest, AThrowArcsToItsPointInItsFlightTime) {
    const Ref<G_Bomb_Fly> bomb = Make<G_Bomb_Fly>("Player/Efx/bomb_fly_3000", {0, 1.5f, 0});
    const Ref<Object> object = bomb->Owner();
    const double start = Time::Now();
    bomb->Init(nullptr, 4, Throwable(1, 10), {10, 0, 0}, 0);
    // 10 units in 1 second.
    EXPECT_FLOAT_EQ(bomb->flySpeed, 10);
    // The arc's top is its middle key, halfway through the flight.
    EXPECT_FLOAT_EQ(bomb->curve.Keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(bomb->curve.Keys()[1].value, 5);
    EXPECT_EQ(object->Position(), Vector3(0, 1.5f, 0));

    StepSeconds(0.5f);
    EXPECT_NEAR(object->Position().x, 5, 0.2f);
    // The curve multiplies the starting height and isn't added to it: 1.5 x 5 = 7.5 at the top.
    EXPECT_NEAR(object->Position().y, 1.5f * 5, 0.2f);
    EXPECT_FALSE(bomb->isHit);
    // Landed without a thrower to report to, it goes; a frame before, it was a frame's flight short.
    const Vector3 landing = LastPlace(object, 1);
    EXPECT_NEAR(Time::Now() - start, 1, 0.05f);
    // LastPlace reports the start of the final frame, which is one frame at 10 units per second
    // before the target.
    EXPECT_NEAR(landing.x, 10 - 10 * kFrameSeconds, 0.01f);
    EXPECT_LT(landing.y, 0.3f);
}

TEST_F(ProjectileTest, AShortThrowLandsInItsFirstFrameAndALateOneStartsAlongItsArc) {
    const Ref<G_Bomb_Fly> near = Make<G_Bomb_Fly>("Player/Efx/bomb_fly_3000", {0, 1.5f, 0});
    const Ref<Object> nearObject = near->Owner();
    // The target is only 0.05 away, so a single step has to finish the flight.
    near->Init(nullptr, 0, Throwable(0.9f, 14), {0.05f, 0, 0}, 0);
    Step();
    EXPECT_FALSE(nearObject);

    const Ref<G_Bomb_Fly> late = Make<G_Bomb_Fly>("Player/Efx/bomb_fly_3000", {0, 1.5f, 0});
    // 0.3 s late at 10 units per second puts it at z = 3. Init does this by itself, as no step
    // runs before the checks.
    late->Init(nullptr, 1, Throwable(1, 10), {0, 0, 10}, 0.3f);
    EXPECT_NEAR(late->Owner().Position().z, 3, 0.01f);
    EXPECT_NEAR(late->Owner().Position().y, 1.5f * late->curve(0.3f), 0.01f);
    EXPECT_GT(late->Owner().Position().y, 1.5f);
}

TEST_F(ProjectileTest, ARocketStopsAtAWallItTouchesAtOnce) {
    // The wall's near face is at 1.2 - 0.25 = 0.95, already within the rocket's reach of 1 when it
    // starts.
    Wall({1.2f, 1, 0}, {0.5f, 2, 2});
    const Ref<G_Bullet_FlyCheck> rocket = Make<G_Bullet_FlyCheck>("Player/Efx/fly_rpg", {0, 1, 0});
    const Ref<Object> object = rocket->Owner();
    rocket->Init(nullptr, 0, Rocket(30), {20, 0, 0}, 0);
    // One step is all it gets, and the rocket must not have moved before that step.
    EXPECT_EQ(LastPlace(object, kFrameSeconds), Vector3(0, 1, 0));
}

TEST_F(ProjectileTest, ARocketFliesLevelToAWallFurtherOn) {
    Wall({12, 1, 0}, {1, 3, 4});
    const Ref<G_Bullet_FlyCheck> rocket = Make<G_Bullet_FlyCheck>("Player/Efx/fly_rpg", {0, 1, 0});
    rocket->Init(nullptr, 0, Rocket(30), {20, 0, 0}, 0);
    // The target was given at height 0. The rocket takes its own height of 1 instead, so the
    // direction has no downward part.
    EXPECT_EQ(rocket->flyPos, Vector3(20, 1, 0));
    EXPECT_EQ(rocket->dir, Vector3(1, 0, 0));
    // It stops once the wall's face at 11.5 is within its reach of 1.
    const Vector3 stop = LastPlace(rocket->Owner(), 2);
    EXPECT_GT(stop.x, 10);
    // 11.5 - 1 = 10.5 is where the wall comes within reach; the extra half unit allows for
    // movement in whole frames.
    EXPECT_LE(stop.x, 10.5f + 1.0f / 2);
    EXPECT_EQ(stop.y, 1);
}

TEST_F(ProjectileTest, ALateRocketStartsAlongItsLineAndOnePastItsFlightReportsAtItsEnd) {
    const Ref<G_Bullet_FlyCheck> late = Make<G_Bullet_FlyCheck>("Player/Efx/fly_rpg", {0, 1, 0});
    late->Init(nullptr, 0, Rocket(40), {0, 0, 25}, 0.2f);
    // 40 units per second for 0.2 s.
    EXPECT_NEAR(late->Owner().Position().z, 8, 1e-4f);

    const Ref<G_Bullet_FlyCheck> over = Make<G_Bullet_FlyCheck>("Player/Efx/fly_rpg", {0, 1, 50});
    // The 10 units from z = 50 to 60 take 0.25 s, so 3 s is far too late. The rocket is held at
    // its end point instead of being carried beyond it.
    over->Init(nullptr, 1, Rocket(40), {0, 0, 60}, 3);
    EXPECT_EQ(over->Owner().Position(), Vector3(0, 1, 60));
    // Init only places it; the end of the flight is left to the next frame, which removes it.
    EXPECT_FALSE(over->isHit);
    EXPECT_EQ(LastPlace(over->Owner(), kFrameSeconds), Vector3(0, 1, 60));
}

TEST_F(ProjectileTest, ATracerFliesToItsPointShowsItsHitAndGoes) {
    const BulletInfo pistol = Data_Asset::Instance().GetBulletById(kPistolRounds);
    const Ref<G_Bullet_Fly> tracer = Make<G_Bullet_Fly>(pistol.efxFly, {0, 1, 0});
    const Ref<Object> object = tracer->Owner();
    const double start = Time::Now();
    // This overload flies to a fixed point; the chasing test passes an object instead.
    tracer->Init(Vector3(10, 1, 0), pistol, 20, true);
    EXPECT_EQ(tracer->mode, G_Bullet_Fly::FlyMode::pos);
    EXPECT_NEAR(Yaw(object->Rotation()), 90, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return tracer->mode == G_Bullet_Fly::FlyMode::wait; }, 1));
    // Arrival counts from half a unit before the point, so the flight is 9.5 / 20 = 0.475 s, give
    // or take two frames.
    EXPECT_NEAR(Time::Now() - start, (10 - 0.5f) / 20, 2 * kFrameSeconds);
    EXPECT_GE(object->Position().x, 9.5f);
    // After arriving it lingers briefly in wait mode before it is removed.
    ASSERT_TRUE(StepUntil([&] { return !object; }, 0.1f));
    // The hit effect stands where the tracer arrived, and removes itself once its sparks are done.
    Step();
    const Ref<Object> hit = Find("hit_pistol");
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Position().x, 10, 0.5f);
    EXPECT_TRUE(StepUntil([&] { return !hit; }, 1));
}

TEST_F(ProjectileTest, AChasingTracerFollowsItsTargetUntilItReachesIt) {
    const BulletInfo pistol = Data_Asset::Instance().GetBulletById(kPistolRounds);
    const Ref<Object> target = Object::Create("Target");
    target->SetPosition({0, 0, 6});
    const Ref<G_Bullet_Fly> tracer = Make<G_Bullet_Fly>(pistol.efxFly, {0, 1, 0});
    tracer->Init(target, pistol, 1, 12, false);
    float travelled = 0;
    // `travelled` adds up seconds, not distance, and 10 is the time limit. The tracer is tested
    // first because it may already be gone.
    while (tracer && tracer->mode == G_Bullet_Fly::FlyMode::chart && travelled < 10) {
        // The target walks sideways at 6 units per second, half the tracer's speed, so it can be
        // caught.
        target->SetPosition(target->Position() + Vector3(6 * kFrameSeconds, 0, 0));
        Step();
        travelled += kFrameSeconds;
    }
    ASSERT_LT(travelled, 10);
    // The target has clearly left its starting line, so a tracer flying straight at the first
    // position would have missed it.
    EXPECT_GT(target->Position().x, 1);
    EXPECT_LE(Distance(tracer->Owner().Position(), target->Position() + Vector3(0, 1, 0)), 1 + 12 * kFrameSeconds);
}

TEST_F(ProjectileTest, TheSpreadFansFivePelletsAndStopsThoseThatMeetAWall) {
    // It spans x from -6.1 to -0.1, so the middle ray at x = 0 just passes, and its near face is
    // at z = 5 - 0.25 = 4.75.
    Wall({-3.1f, 1, 5}, {6, 3, 0.5f});  // covers the left of the fan only
    const BulletInfo shells = Data_Asset::Instance().GetBulletById(kShells);
    const Ref<G_Bullet_FlyMulti> spread = Make<G_Bullet_FlyMulti>(shells.efxFly, {0, 1, 0});
    const Ref<Object> object = spread->Owner();
    // Five rays over 20 degrees are 5 degrees apart, from -10 to 10, each up to 10 long.
    spread->Init(nullptr, shells, 10, 20, {});
    ASSERT_EQ(spread->list_bulletChild.size(), 5u);
    EXPECT_EQ(object->Rotation(), Quaternion());
    const float yaws[] = {-10, -5, 0, 5, 10};
    for (int i = 0; i < 5; ++i) {
        const G_Bullet_FlyMulti::BulletChildInfo& pellet = spread->list_bulletChild[i];
        // Folds the angle into -180 to 180, so that 350 compares as -10.
        const float yaw = std::remainder(Yaw(Flat(pellet.end)), 360.0f);
        EXPECT_NEAR(yaw, yaws[i], 0.01f) << i;
        const bool left = i < 2;
        EXPECT_EQ(pellet.exp, left) << i;
        // A slanted ray travels further to the same face: 4.75 / cos(10) = 4.82 for the outermost
        // pellet.
        EXPECT_NEAR(Length(Flat(pellet.end)), left ? 4.75f / std::cos(yaws[i] * kDegToRad) : 10, 0.01f) << i;
        EXPECT_TRUE(pellet.bullet->IsActiveInScene());
    }
    // The pellets are active copies; the object they were copied from stays hidden.
    EXPECT_FALSE(spread->obj_bulletChild->IsActive());
    ASSERT_TRUE(StepUntil([&] { return !object; }, 1));
}

TEST_F(ProjectileTest, EveryFighterTheShotHitSeesAPelletEndAtOrNextToIt) {
    const BulletInfo shells = Data_Asset::Instance().GetBulletById(kShells);
    const Ref<G_CharacterState> shooter = Fighter({0, 0, 0}, "Shooter");
    const Ref<G_CharacterState> ahead = Fighter({0, 0, 5}, "Ahead");   // on the middle ray
    const Ref<G_CharacterState> aside = Fighter({-6, 0, 2}, "Aside");  // no ray meets it
    Fighter({6, 0, 6}, "Stranger");                                    // on the last ray, not hit
    const Ref<G_Bullet_FlyMulti> spread = Make<G_Bullet_FlyMulti>(shells.efxFly, {0, 1, 0});
    // "Aside" stands at about -72 degrees, outside the fan's -45, which is why no ray can meet it.
    spread->Init(shooter, shells, 10, 90, {ahead, aside});

    // Fan rays at -45, -22.5, 0, 22.5 and 45 degrees: the stranger's ray gets no pellet, the one of a listed fighter
    // ends on it, and the fighter that no ray met gets one that ends 1 short of the range in its direction.
    ASSERT_EQ(spread->list_bulletChild.size(), 5u);
    const auto& pellets = spread->list_bulletChild;
    // Half a unit short of the middle of "Ahead", at the front of its body.
    EXPECT_NEAR(pellets[2].end.z, 4.5f, 1e-3f);
    EXPECT_TRUE(pellets[2].exp);
    // Nothing stands on the first ray, so its pellet shows no hit.
    EXPECT_FALSE(pellets[0].exp);
    const Vector3 toAside = Normalized(Vector3(-6, 0, 2)) * 9.0f + Vector3(0, 1, 0);
    // Four rays keep their pellet and the extra one is added after them, which gives it index 4.
    EXPECT_LT(Distance(pellets[4].end, toAside), 1e-3f);
    EXPECT_TRUE(pellets[4].exp);
}

TEST_F(ProjectileTest, ASpreadWithoutPelletsGoesInItsFirstFrame) {
    const BulletInfo shells = Data_Asset::Instance().GetBulletById(kShells);
    // A crowd close around the muzzle meets every ray, and none of it was hit.
    for (int i = 0; i < 5; ++i) {
        // Yaws of -20 to 20 in steps of 10, the same as the rays of the 40 degree fan fired below,
        // so each ray has a fighter 2 units ahead.
        const float yaw = (i - 2) * 10 * kDegToRad;
        Fighter({std::sin(yaw) * 2, 0, std::cos(yaw) * 2}, "Crowd");
    }
    const Ref<G_Bullet_FlyMulti> spread = Make<G_Bullet_FlyMulti>(shells.efxFly, {0, 1, 0});
    const Ref<Object> object = spread->Owner();
    // The empty list says that nobody was hit, so the rays blocked by the crowd are dropped
    // instead of showing false hits.
    spread->Init(nullptr, shells, 10, 40, {});
    EXPECT_TRUE(spread->list_bulletChild.empty());
    // With no pellet in flight nothing would end the spread later, so it has to remove itself.
    Step(2);
    EXPECT_FALSE(object);
}

}  // namespace
