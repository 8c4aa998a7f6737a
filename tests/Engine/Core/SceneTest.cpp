/*
 * Checks how JSON content becomes live objects: templates, paths bound to refs, messages for
 * broken content, scene changes, control calls, content addresses and poses. The tests write small
 * files, spawn or load them, and look at the fields that arrived in a component. Spawning acts at
 * once, while loading a scene takes effect in a later Step, so tests step before they look at a
 * loaded scene.
 */
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/ControlCall.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "support/EngineTest.h"

#include <filesystem>

namespace {

/// Remembers what content gave it and the order in which it was created.
class Part : public Component {
public:
    static std::vector<std::string>& Created() {
        static std::vector<std::string> created;
        return created;
    }
    // The names given here are the keys content may use under "Part", and a key that is not listed
    // is an error. Handlers are what a control call can name.
    static void Describe(Schema<Part>& schema) {
        schema.Field("caption", &Part::caption);
        schema.Field("size", &Part::size);
        schema.Field("tint", &Part::tint);
        schema.Field("other", &Part::other);
        schema.Field("otherPart", &Part::otherPart);
        schema.Field("onClick", &Part::onClick);
        schema.Handler("Press", &Part::Press);
        schema.Handler("PressWith", &Part::PressWith);
    }

    std::string caption;
    float size = 0;
    Color tint;
    Ref<Object> other;
    Ref<Part> otherPart;
    ControlCall onClick;
    int presses = 0;
    std::string lastArgument;

    void Press() { ++presses; }
    void PressWith(std::string argument) { lastArgument = std::move(argument); }

private:
    // An entry is the owner's name, followed by "->" and the name of `other` when that ref is
    // bound, as in "A->B".
    void OnCreate() override {
        // Every field is bound and every object of the file exists before the first OnCreate.
        Created().push_back(Owner().Name() + (other ? "->" + other->Name() : ""));
    }
};

/// Keeps itself across scene changes.
class Keeper : public Component {
    void OnCreate() override { Owner().KeepAcrossScenes(); }
};

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        components.Add<Part, Keeper>();
        Part::Created().clear();
        // The comment inside the JSON is there on purpose: content may hold comments, though a
        // trailing comma is an error. "$caption" stands for the parameter, which is "OK" unless
        // the user of the template gives another.
        WriteContent("templates/core/Button.json", R"({
            // a comment
            "name": "Button", "params": {"caption": "OK"},
            "components": {"Part": {"caption": "$caption", "size": 10}},
            "children": [{"name": "Text", "components": {"Part": {"caption": "inner", "size": 1}}}]
        })");
    }
};

TEST_F(SceneTest, TemplatesTakeParametersMergeComponentsAndOverrideChildren) {
    const Ref<Object> object = Spawn(R"({
        "template": "core/Button", "name": "Btn_Start", "with": {"caption": "开始"}, "position": [1, 2, 3],
        "components": {"Part": {"tint": "#FF000080"}},
        "overrides": {"Text": {"components": {"Part": {"size": 60}}}},
        "children": [{"name": "Extra"}]
    })");
    EXPECT_EQ(object->Name(), "Btn_Start");
    EXPECT_EQ(object->Position(), Vector3(1, 2, 3));
    // The one Part is merged from two places: caption and size come from the template, with the
    // parameter filled in, and the tint comes from the object itself.
    const Part& part = object->Get<Part>();
    EXPECT_EQ(part.caption, "开始");
    EXPECT_EQ(part.size, 10);
    // Two hex digits for each channel with alpha last, so the closing 80 is 128.
    EXPECT_EQ(part.tint, Color::FromBytes(255, 0, 0, 128));
    // An override finds the child by its name and replaces only the fields it gives, so the
    // caption from the template stays.
    EXPECT_EQ(object->Get<Part>("Text").size, 60);
    EXPECT_EQ(object->Get<Part>("Text").caption, "inner");
    // The template's own child comes first and the one added by the object follows.
    ASSERT_EQ(object->ChildCount(), 2);
    EXPECT_EQ(object->Children()[1]->Name(), "Extra");
    // Without values the template's defaults hold.
    EXPECT_EQ(Spawn(R"({"template": "core/Button"})")->Get<Part>().caption, "OK");
}

TEST_F(SceneTest, PathsBindBeforeAnyOnCreateInFileOrder) {
    // A points to objects that come later in the file. A path with a leading slash starts at the
    // top of the scene, and ".." is the parent.
    WriteContent("scenes/Core.json", R"({"objects": [
        {"name": "A", "components": {"Part": {"other": "/B", "otherPart": "/B/Inner"}}},
        {"name": "B", "children": [{"name": "Inner", "components": {"Part": {"other": ".."}}}]}
    ]})");
    Scene::Load("Core");
    // Load only prepares the change. No OnCreate runs before the next Step.
    EXPECT_TRUE(Part::Created().empty());
    Step();
    EXPECT_EQ(Scene::Name(), "Core");
    // "A->B" shows that B existed when A's OnCreate ran. B has no Part itself and leaves no entry.
    EXPECT_THAT(Part::Created(), ::testing::ElementsAre("A->B", "Inner->B"));
    const Ref<Object> a = Scene::Roots()[0].get();
    // The path in the file names an object, and a ref to a component type is bound to that
    // component on it.
    EXPECT_EQ(a->Get<Part>().otherPart->Owner().Path(), "B/Inner");
}

TEST_F(SceneTest, BrokenContentNamesTheFileAndThePlaceAndLeavesNothingBehind) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Faults in the content are reported with the path of keys leading to them, or with the text
    // of the bad reference. The last case is not valid JSON at all, so its message can only give a
    // line.
    const Case cases[] = {
        {R"({"components": {"Nope": {}}})", "/components/Nope: there is no component Nope"},
        {R"({"components": {"Part": {"sise": 1}}})", "/components/Part/sise: Part has no field sise"},
        {R"({"components": {"Part": {"size": "big"}}})", "/components/Part/size: expected a number"},
        {R"({"components": {"Part": {"other": "Missing"}}})", "there is nothing at \"Missing\""},
        {R"({"components": {"Part": {"onClick": "Part.Fly"}}})", "Part has no handler Fly"},
        {R"({"template": "core/None"})", "/template: there is no template"},
        {R"({"colour": 1})", "/colour: an object has no key \"colour\""},
        {R"({"name": "x",})", "spawned object: line 1"},
    };
    for (const Case& test : cases) {
        // The count is compared after the failure, so objects built before the error was found
        // must be gone again.
        const size_t before = Scene::Roots().size();
        try {
            Spawn(test.json);
            ADD_FAILURE() << test.json << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(test.message)) << test.json;
        }
        EXPECT_EQ(Scene::Roots().size(), before) << test.json;
    }
    // References and handlers are checked before any OnCreate, so not even the cases with a valid
    // Part got as far as running one.
    EXPECT_TRUE(Part::Created().empty());
}

TEST_F(SceneTest, AMissingSceneThrowsAndAMissingTemplateFileIsNull) {
    // A missing scene is reported by the call itself and not in the later Step that would change
    // scenes.
    EXPECT_THROW(Scene::Load("NoSuchScene"), ContentError);
    // For a template, absence is an answer the caller can test for, so null comes back instead of
    // an exception.
    EXPECT_EQ(Template::Load("core/Nothing"), nullptr);
}

TEST_F(SceneTest, KeptObjectsOutliveASceneChangeAndTheRestIsDestroyed) {
    WriteContent("scenes/First.json",
                 R"({"objects": [{"name": "Kept", "components": {"Keeper": {}}}, {"name": "Gone"}]})");
    WriteContent("scenes/Second.json", R"({"objects": [{"name": "New"}]})");
    Scene::Load("First");
    Step();
    const Ref<Object> kept = Scene::Roots()[0].get();
    const Ref<Object> gone = Scene::Roots()[1].get();
    bool changed = false;
    // The listener needs an owner that outlives the change. Owned by a component of "Gone", it
    // would be dropped together with it.
    kept->AddComponent<Part>();
    Scene::Changed().Add({kept->GetComponent<Part>(), [&] { changed = true; }});
    Scene::Load("Second");
    Step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(changed);
    // "Kept" and "New".
    EXPECT_EQ(Scene::Roots().size(), 2u);
}

TEST_F(SceneTest, AnAsynchronousLoadReadsItsFileAfterTheNextFrameAndReportsBrokenFiles) {
    WriteContent("scenes/Later.json", R"({"objects": [{"name": "Late"}]})");
    Step();
    const auto load = Scene::LoadAsync("Later");
    EXPECT_FALSE(load->done);
    EXPECT_TRUE(Scene::Roots().empty());  // nothing is read before the next frame is drawn
    Step();
    EXPECT_TRUE(load->done);
    EXPECT_EQ(Scene::Name(), "Later");

    WriteContent("scenes/Broken.json", R"({"objects": [{"components": {"Nope": {}}}]})");
    const auto broken = Scene::LoadAsync("Broken");
    // A broken file leaves `done` false and the old scene in place. The failure shows up as a
    // fault, since no caller is left on the stack to catch an exception.
    Step(3);
    EXPECT_FALSE(broken->done);
    ExpectFaults(1);
    EXPECT_EQ(Scene::Name(), "Later");
}

TEST_F(SceneTest, ControlsCallTheNearestHandlerOrTheFirstInTheScene) {
    const Ref<Object> panel = Spawn(R"({"name": "Panel", "components": {"Part": {}}, "children": [
        {"name": "Button", "components": {"Part": {"onClick": "Part.Press"}}},
        {"name": "Arg", "components": {"Part": {"onClick": {"call": "Part.PressWith", "target": "..", "arg": "red"}}}}
    ]})");
    Part& button = panel->Get<Part>("Button");
    EXPECT_EQ(button.onClick.Name(), "Press");
    // The panel has a Part with the same handler, so the count on the button shows which of the
    // two was called.
    button.onClick();
    EXPECT_EQ(button.presses, 1);  // its own object is the nearest
    // The long form names its target. Without ".." the nearest Part would be the one on "Arg"
    // itself.
    panel->Get<Part>("Arg").onClick();
    EXPECT_EQ(panel->Get<Part>().lastArgument, "red");
}

TEST_F(SceneTest, AddressesCannotLeaveTheContentFolders) {
    WriteContent("core/inside.txt", "in");
    EXPECT_TRUE(ContentFiles::ReadBytes("core/inside.txt"));
    // Addresses are refused for their form, even those that would lead back to the file that
    // exists, such as "core/../core/inside.txt" and "core//inside.txt".
    for (const char* address : {"../inside.txt", "core/../core/inside.txt", "/etc/passwd", "core//inside.txt",
                                "core\\inside.txt", "", "./core/inside.txt"}) {
        EXPECT_FALSE(ContentFiles::Locate(address)) << address;
    }
}

TEST_F(SceneTest, AFolderListsItsFilesByTheirNamesThereEvenWhenTheyAreLinksElsewhere) {
    WriteContent("elsewhere/real.txt", "real");
    WriteContent("labels/Linked/plain.txt", "plain");
    const std::filesystem::path root(content.Path());
    // The link has another name than the file it leads to. The listing has to give the link's
    // name, and reading by that name has to follow it.
    std::filesystem::create_symlink(root / "elsewhere" / "real.txt", root / "labels" / "Linked" / "linked.txt");
    EXPECT_THAT(ContentFiles::List("labels/Linked"), ::testing::ElementsAre("linked.txt", "plain.txt"));
    EXPECT_EQ(ContentFiles::ReadBytes("labels/Linked/linked.txt"), "real");
}

TEST_F(SceneTest, WorldPosesFollowParentsAndSurviveReparenting) {
    const Ref<Object> parent = Spawn(R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2})");
    const Ref<Object> child = Spawn(R"({"position": [0, 0, 1]})", parent);
    // The offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved by
    // 10, which gives x = 12.
    EXPECT_NEAR(child->Position().x, 12, 1e-4);
    EXPECT_NEAR(child->Position().z, 0, 1e-4);
    EXPECT_NEAR(Yaw(child->Forward()), 90, 1e-3);
    // Keeping the world pose means rewriting the child's own values: the scale of 2 it had from
    // its parent becomes its own.
    child->SetParent({}, Object::Keep::worldPose);
    EXPECT_NEAR(child->Position().x, 12, 1e-4);
    EXPECT_NEAR(child->Scale().x, 2, 1e-5);
    // An object that is its own parent would make a loop of the tree.
    EXPECT_THROW(parent->SetParent(parent), std::logic_error);
}

}  // namespace
