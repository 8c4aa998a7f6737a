/*
 * Pins down when a routine runs: at once up to its first wait, then on from frame to frame until
 * it ends, fails, is stopped or loses its component. The routines belong to one component and
 * write a line at their stages, often with the frame number, which the tests compare after
 * advancing frames. A routine may be started under a name, and stopping and restarting go by that
 * name.
 */
#include "Engine/Core/Time.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

class Timed : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // The name is taken by value because a coroutine keeps its parameters across waits, while a
    // reference to the caller's temporary would dangle after the first one.
    Routine Waits(float seconds, std::string name) {
        steps.push_back(name + " start " + std::to_string(Time::Frame()));
        co_await Seconds(seconds);
        steps.push_back(name + " end " + std::to_string(Time::Frame()));
    }
    Routine WaitsForFlag() {
        co_await Until([this] { return flag; });
        steps.push_back("flag " + std::to_string(Time::Frame()));
    }
    // Stopping does not unwind the running code; it only keeps the routine from being resumed.
    // This works when it was started under the name "self".
    Routine StopsItself() {
        steps.push_back("before");
        StopRoutine("self");
        steps.push_back("runs on to its next wait");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine Fails() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public EngineTest {
protected:
    Ref<Timed> timed = Object::Create("timed")->AddComponent<Timed>();
};

using ::testing::ElementsAre;

TEST_F(RoutineTest, ARoutineRunsToItsFirstWaitAtOnceAndAZeroWaitEndsInTheNextFrame) {
    Step();  // frame 1
    timed->StartRoutine(timed->Waits(0, "zero"));
    EXPECT_THAT(timed->steps, ElementsAre("zero start 1"));
    Step();
    EXPECT_THAT(timed->steps, ElementsAre("zero start 1", "zero end 2"));
}

TEST_F(RoutineTest, WaitsCountFrameTime) {
    Step();
    timed->StartRoutine(timed->Waits(1, "second"));
    // Frames last a sixtieth of a second. The wait began in frame 1, so frame 60 is one frame
    // short of a second and frame 61 ends it.
    Step(59);
    EXPECT_EQ(timed->steps.size(), 1u);
    Step();
    EXPECT_THAT(timed->steps, ElementsAre("second start 1", "second end 61"));
}

TEST_F(RoutineTest, ConditionsAreAskedFromTheNextFrameOn) {
    timed->flag = true;
    // The flag is already true, and yet the routine waits, since the condition is not asked inside
    // StartRoutine.
    timed->StartRoutine(timed->WaitsForFlag());
    EXPECT_TRUE(timed->steps.empty());
    Step();
    EXPECT_THAT(timed->steps, ElementsAre("flag 1"));
}

TEST_F(RoutineTest, RestartingStopsTheRunningCopy) {
    Step();
    timed->StartRoutine("wait", timed->Waits(0.5f, "first"));
    // The first copy has written its start and never gets to its end. Half a second is 30 frames,
    // so the second copy ends in frame 31.
    timed->RestartRoutine("wait", timed->Waits(0.5f, "second"));
    Step(40);
    EXPECT_THAT(timed->steps, ElementsAre("first start 1", "second start 1", "second end 31"));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsOnToItsNextWait) {
    timed->StartRoutine("self", timed->StopsItself());
    Step(3);
    EXPECT_THAT(timed->steps, ElementsAre("before", "runs on to its next wait"));
}

TEST_F(RoutineTest, RoutinesGoOnWhileDisabledAndEndWithTheirComponent) {
    Step();
    timed->StartRoutine(timed->Waits(0, "a"));
    timed->SetEnabled(false);
    Step();
    // Both lines of "a" are there, so its wait ended while the component was disabled.
    EXPECT_EQ(timed->steps.size(), 2u);
    timed->StartRoutine(timed->Waits(1, "b"));
    timed->Owner().Destroy();
    // Well past the second that "b" waits for, so a routine that outlived its component would have
    // been resumed by now.
    Step(120);
    EXPECT_FALSE(timed);
}

TEST_F(RoutineTest, AFailingRoutineIsAFault) {
    timed->StartRoutine(timed->Fails());
    Step(2);
    ExpectFaults(1);
    EXPECT_TRUE(log.Contains("timed (Timed): routine broke"));
}

}  // namespace
