/*
 * Checks when the engine calls a component's hooks and when objects, refs, routines, listeners and
 * load completions come to their end. Small components act from inside those hooks and leave
 * traces in a journal, a list or a flag; the tests build objects, advance frames with Step and
 * compare what was left. The journal is static and outlives a test, so the fixture empties it, and
 * tests empty it again after their setup to look at one stretch of frames only.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

/// Writes every call it gets into a shared journal, as "name:Call".
class Recorder : public Component {
public:
    // One list for all recorders, so the order of calls between different components can be
    // compared, not just the order within one.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static void Describe(Schema<Recorder>& schema) { schema.Field("label", &Recorder::label); }

    std::string label;

private:
    // The label is read at the moment of the call, so a hook that runs before the label is set is
    // written as ":Create" or ":Enable".
    void Note(const char* call) const { Journal().push_back(label + ":" + call); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("LateFrame"); }
    void OnDestroy() override { Note("Destroy"); }
};

class LifetimeTest : public EngineTest {
protected:
    LifetimeTest() {
        components.Add<Recorder>();
        Recorder::Journal().clear();
    }

    // On an active object AddComponent runs OnCreate and OnEnable before it returns, so the label
    // set here only shows in later calls. It doubles as the name of the object.
    Ref<Recorder> MakeRecorder(const std::string& label, Ref<Object> parent = {}) {
        const Ref<Recorder> recorder = Object::Create(label, parent)->AddComponent<Recorder>();
        recorder->label = label;
        return recorder;
    }
    static std::vector<std::string>& Journal() { return Recorder::Journal(); }
};

using ::testing::ElementsAre;

TEST_F(LifetimeTest, CallsComeInTheOrderOfAFrameAndOfCreation) {
    MakeRecorder("a");
    MakeRecorder("b");
    Journal().clear();  // OnCreate and OnEnable ran with empty labels, inside AddComponent
    Step();
    // A phase goes through both components before the next one starts: b:Frame comes before
    // a:LateFrame. Within a phase the component created first goes first.
    EXPECT_THAT(Journal(),
                ElementsAre("a:FirstFrame", "b:FirstFrame", "a:Frame", "b:Frame", "a:LateFrame", "b:LateFrame"));
}

TEST_F(LifetimeTest, OnCreateRunsAtOnceAndOnlyOnActiveObjects) {
    const Ref<Object> parent = Object::Create("parent");
    // The child itself stays active. An inactive parent is enough to hold its hooks back.
    parent->SetActive(false);
    const Ref<Object> child = Object::Create("child", parent);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty());
    // The calls held back arrive inside SetActive, with no Step in between. No label was ever set,
    // hence the entries that start with a colon.
    parent->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre(":Create", ":Enable"));
}

TEST_F(LifetimeTest, DestructionWaitsForTheEndOfTheFrameAndReachesEverything) {
    const Ref<Recorder> parent = MakeRecorder("p");
    const Ref<Recorder> child = MakeRecorder("c", &parent->Owner());
    Step();
    Journal().clear();
    // Only the parent is asked to go. The ref still holds afterwards, because the object lives
    // through the whole next frame, late frame included, before it is taken down.
    parent->Owner().Destroy();
    EXPECT_TRUE(parent);
    Step();
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    // The parent gets both its closing calls before the child gets its first.
    EXPECT_THAT(Journal(), ElementsAre("p:Frame", "c:Frame", "p:LateFrame", "c:LateFrame", "p:Disable", "p:Destroy",
                                       "c:Disable", "c:Destroy"));
    // Reaching through a dead ref throws, where a plain pointer would read freed memory.
    EXPECT_THROW(parent->label, std::logic_error);
}

TEST_F(LifetimeTest, ADeadRefStaysDeadWhenItsSlotIsUsedAgain) {
    Ref<Object> first = Object::Create("first");
    first->Destroy();
    Step();
    // Created once the first object is really gone, so that it can take over the slot the old ref
    // still names.
    const Ref<Object> second = Object::Create("second");
    EXPECT_FALSE(first);
    EXPECT_NE(first, second);
    EXPECT_EQ(Ref<Object>(), nullptr);
}

TEST_F(LifetimeTest, DisabledComponentsGetNoFramesAndStartWhenEnabled) {
    const Ref<Recorder> recorder = MakeRecorder("r");
    // Disabled before any frame ran, so its OnFirstFrame is still owed.
    recorder->SetEnabled(false);
    Step(2);
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());
    // OnEnable runs again, and the first-frame call owed until now comes before the first OnFrame.
    recorder->SetEnabled(true);
    Step();
    EXPECT_THAT(Journal(), ElementsAre("r:Enable", "r:FirstFrame", "r:Frame", "r:LateFrame"));
}

/// Counts its frames and destroys its object from one of the places where game code runs.
class SelfDestroyer : public Component {
public:
    enum class From { routine, listener, completion, later };
    From from = From::routine;
    Event<> event;
    int frames = 0;

    // A wait of zero seconds ends in the next frame, so Destroy is called from a resumed routine
    // and not from within OnFirstFrame. The object goes at the end of that frame, before the
    // second wait is over.
    Routine DieSoon() {
        co_await Seconds(0);
        Owner().Destroy();
        co_await Seconds(0);
        ++frames;  // never reached: the routine ends with its component
    }

private:
    void OnCreate() override {}
    // The way to die is chosen here and not in OnCreate, which runs inside AddComponent, before
    // the test has set `from`.
    void OnFirstFrame() override {
        switch (from) {
            case From::routine:
                StartRoutine(DieSoon());
                break;
            case From::listener:
                // OnFrame raises the event, so the object is destroyed while its own listener is
                // being called.
                event.Add({this, [this] { Owner().Destroy(); }});
                break;
            case From::completion:
                Assets::Load<TextAsset>("core/text.txt",
                                        {this, [this](std::shared_ptr<TextAsset>) { Owner().Destroy(); }});
                break;
            case From::later:
                // No owner is passed along here, so the lambda carries a Ref, which is checked
                // when it is used, instead of a bare `this`.
                Runtime::Current().Later([self = Ref<SelfDestroyer>(this)] { self->Owner().Destroy(); });
                break;
        }
    }
    void OnFrame() override {
        ++frames;
        if (from == From::listener) event.Raise();
    }
};

TEST_F(LifetimeTest, AnObjectCanDestroyItselfFromItsOwnRoutineListenerAndCompletion) {
    WriteContent("core/text.txt", "x");
    for (const auto from : {SelfDestroyer::From::routine, SelfDestroyer::From::listener,
                            SelfDestroyer::From::completion, SelfDestroyer::From::later}) {
        const Ref<SelfDestroyer> destroyer = Object::Create("doomed")->AddComponent<SelfDestroyer>();
        destroyer->from = from;
        // Enough for each way, as none acts in the first frame alone: the routine, for one, starts
        // in frame one and destroys the object in frame two.
        Step(4);
        EXPECT_FALSE(destroyer) << static_cast<int>(from);
    }
}

/// Asks for a file and is destroyed in the same frame, before the load completes.
class Asker : public Component {
public:
    bool* called = nullptr;

private:
    void OnFirstFrame() override {
        // Writes through a pointer to a local of the test, so a completion that ran in spite of
        // the destruction would be seen there.
        Assets::Load<TextAsset>("core/text.txt", {this, [this](std::shared_ptr<TextAsset>) { *called = true; }});
        Owner().Destroy();
    }
};

TEST_F(LifetimeTest, CompletionsOfADestroyedComponentAreDropped) {
    WriteContent("core/text.txt", "x");
    bool called = false;
    // The pointer is set after AddComponent but still in time, since OnFirstFrame waits for the
    // first Step.
    Object::Create("asker")->AddComponent<Asker>()->called = &called;
    Step(3);
    EXPECT_FALSE(called);
}

TEST_F(LifetimeTest, ALoadNeverCompletesInsideTheCallThatAskedForIt) {
    WriteContent("core/text.txt", "hello");
    const Ref<Recorder> recorder = MakeRecorder("r");
    std::string text;
    // The recorder is here only to own the completion. It has to be alive when the load completes,
    // or the completion is dropped.
    Assets::Load<TextAsset>("core/text.txt", {recorder, [&](std::shared_ptr<TextAsset> asset) { text = asset->text; }});
    EXPECT_EQ(text, "");
    Step();
    EXPECT_EQ(text, "hello");
}

class Thrower : public Component {
    void OnFrame() override { throw std::runtime_error("broken on purpose"); }
};

TEST_F(LifetimeTest, AFaultIsCountedAndLoggedWithThePathAndTheFrameGoesOn) {
    components.Add<Thrower>();
    const Ref<Object> parent = Object::Create("Level");
    Object::Create("Bad", parent)->AddComponent<Thrower>();
    MakeRecorder("after");
    Step(2);
    // A component that throws is not switched off: two frames give two faults and two lines in the
    // log.
    ExpectFaults(2);
    EXPECT_EQ(log.Count("Level/Bad (Thrower): broken on purpose"), 2);
    // The recorder was created after the thrower and still gets both late frames, so a fault cuts
    // short neither the phase nor the frame.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "after:LateFrame"), 2);
}

class Listener : public Component {
public:
    Event<int>* event = nullptr;
    std::vector<int> heard;
    // Not tied to a hook, so a test can have the listener join at any moment, even in the middle
    // of a raise.
    void Listen() {
        event->Add({this, [this](int value) { heard.push_back(value); }});
    }
};

TEST_F(LifetimeTest, EventsMayChangeWhileRaisedAndDropListenersWithTheirComponent) {
    Event<int> event;
    const Ref<Listener> first = Object::Create("first")->AddComponent<Listener>();
    const Ref<Listener> second = Object::Create("second")->AddComponent<Listener>();
    first->event = second->event = &event;
    // The first listener removes the second and adds a third while the event is raised.
    const Ref<Listener> third = Object::Create("third")->AddComponent<Listener>();
    third->event = &event;
    // Added first and so called first, which lets it change the list before the others have had
    // their turn.
    event.Add({first, [&](int value) {
                   first->heard.push_back(value);
                   // The second is removed before its turn in the running raise, and so hears
                   // nothing at all.
                   event.Remove(second);
                   // A listener added during a raise is first called by the next one. The second
                   // raise adds another for the third object, which again has to wait, so `heard`
                   // holds a single 2. The check keeps the last raise from reaching through a dead
                   // ref.
                   if (third) third->Listen();
               }});
    second->Listen();
    event.Raise(1);
    EXPECT_EQ(first->heard, std::vector<int>{1});
    EXPECT_TRUE(second->heard.empty());
    EXPECT_TRUE(third->heard.empty());
    event.Raise(2);
    EXPECT_EQ(third->heard, std::vector<int>{2});
    third->Owner().Destroy();
    Step();
    event.Raise(3);  // the destroyed listener is not called
    EXPECT_EQ(first->heard, (std::vector<int>{1, 2, 3}));
}

}  // namespace
