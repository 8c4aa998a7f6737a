/*
 * Plays the egg-opening panel from the falling egg through the burst to the revealed character,
 * comparing the panel's step with what the scene shows. One test runs the whole sequence twice,
 * with isNew true and false; the other starts a second egg while the first is bursting. What a
 * player would see is read from two places, the widgets under the panel's Show object and the egg
 * stage beside it. The waits add up: a StepSeconds goes on from where the last one ended, so
 * changing one of them shifts the checks after it.
 */
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/PanelsFixture.h"

using namespace TAVO_Data;
using Step_ = Panel_OpenBox::OpenBoxStep;

namespace {

class PanelOpenBoxTest : public PanelsFixture {
protected:
    Panel_OpenBox& Panel() const { return Find<Panel_OpenBox>(); }
    bool ButtonAlive() const { return PartOf<Panel_OpenBox>("Show/Btn_Back").Get<Button>().IsInteractable(); }
    bool Shown(std::string_view path) const { return Visible<Panel_OpenBox>("Show/" + std::string(path)); }
    Object& Stage() const { return *Scene::Roots().front()->Find("/EggStage"); }
    bool EggShown() const { return Stage().At("Egg").IsActiveInScene(); }
    Animator& Egg() const { return Stage().Get<Animator>("Egg"); }
    // Adds up the particles of every system under EggOpen, so zero means that no part of the burst
    // shows any, however many systems it is built from.
    int BurstParticles() const {
        int count = 0;
        for (const Ref<ParticleSystem>& part : Stage().At("EggOpen").GetComponentsInTree<ParticleSystem>())
            count += part->ParticleCount();
        return count;
    }
    /// The panel opens silently; its sounds are the fall's and the burst's.
    bool SoundPlays() const {
        const Ref<AudioSource> source = Panel().GetComponent<AudioSource>();
        return source && source->IsPlaying();
    }
};

TEST_F(PanelOpenBoxTest, TheEggFallsBurstsAtATapAndRevealsTheCharacterWithTheButtonAliveOnlyWhileItWaits) {
    struct Case {
        bool isNew;
        const char* ribbon;
        const char* other;
    };
    LaunchPanels();
    // The last character of the table, so the test holds no fixed id. The name expected at the
    // reveal is not the character's own but that of its home, found through homeId.
    const int charId = Data_Asset::Instance().GetCharAll().back().id;
    const CharHomeInfo family =
        Data_Asset::Instance().GetCharHomeById(Data_Asset::Instance().GetCharById(charId).homeId);
    for (const Case& c : {Case{true, "Clip/New", "Clip/IsHave"}, Case{false, "Clip/IsHave", "Clip/New"}}) {
        SCOPED_TRACE(c.ribbon);
        Panel().OpenBox(charId, c.isNew);
        EXPECT_TRUE(Panel().IsOpen());
        EXPECT_EQ(Panel().Step(), Step_::eggFall);
        // One frame after the opening the panel is up but the egg is still hidden, because the
        // drop comes at 0.2 s.
        Step();
        EXPECT_FALSE(EggShown());
        EXPECT_FALSE(ButtonAlive());
        if (c.isNew) {
            EXPECT_FALSE(SoundPlays());  // the first egg: nothing has sounded yet
        }

        // 0.2 s: the egg drops in with a sound; a tap before it has settled does nothing.
        StepSeconds(0.25f);
        EXPECT_TRUE(EggShown());
        EXPECT_TRUE(Shown("Model/Open"));
        EXPECT_TRUE(Shown("Model/Light"));
        EXPECT_TRUE(Egg().IsInState("Fall"));
        EXPECT_TRUE(SoundPlays());
        Tap("Btn_Back");
        EXPECT_EQ(Panel().Step(), Step_::eggFall);
        // The tap at about 0.25 s did nothing; at about 0.5 s the button is alive, so the egg
        // settles between the two.
        StepSeconds(0.25f);
        EXPECT_TRUE(ButtonAlive());

        // The tap bursts it: 0.45 s later the confetti and its sound, 0.8 s later the character.
        Tap("Btn_Back");
        EXPECT_EQ(Panel().Step(), Step_::eggOpen);
        EXPECT_FALSE(ButtonAlive());
        EXPECT_FALSE(Shown("Model/Open"));
        Step(2);
        EXPECT_TRUE(Egg().IsInState("Open"));
        // Two frames and 0.4 s make about 0.43 s, just short of the confetti at 0.45 s. The next
        // 0.1 s passes that mark, and 0.35 s more comes to about 0.88 s, past the reveal at 0.8 s.
        StepSeconds(0.4f);
        EXPECT_EQ(BurstParticles(), 0);
        StepSeconds(0.1f);
        EXPECT_GT(BurstParticles(), 0);
        EXPECT_TRUE(SoundPlays());
        StepSeconds(0.35f);
        EXPECT_EQ(Panel().Step(), Step_::showClip);
        EXPECT_FALSE(EggShown());
        EXPECT_FALSE(Shown("Model/Light"));
        EXPECT_TRUE(Shown(c.ribbon));
        EXPECT_FALSE(Shown(c.other));
        EXPECT_EQ(TextOf(PartOf<Panel_OpenBox>("Show/Clip/Clip/Name")), Data_Lang::Instance().GetLangOne(family.name));
        const Image& picture = PartOf<Panel_OpenBox>("Show/Clip/Clip/Image").Get<Image>();
        // The picture arrives at run time and its image may still be disabled at the reveal, so
        // the test waits for it before reading the sprite.
        ASSERT_TRUE(StepUntil([&] { return picture.IsEnabled(); }, 2));
        EXPECT_TRUE(picture.GetSprite());
        EXPECT_FALSE(ButtonAlive());
        EXPECT_FALSE(Shown("Clip/Continue"));

        // The revealed character waits a second for the tap that ends the sequence.
        StepSeconds(1.05f);
        EXPECT_TRUE(ButtonAlive());
        EXPECT_TRUE(Shown("Clip/Continue"));
        Tap("Btn_Back");
        EXPECT_EQ(Panel().Step(), Step_::end);
        EXPECT_FALSE(Panel().IsOpen());
    }
}

TEST_F(PanelOpenBoxTest, ANewEggStopsTheTimersOfTheLastSoTheyCanNotMoveItOn) {
    LaunchPanels();
    Panel().OpenBox(3, true);
    // Long enough for the egg to settle, so that the next step is accepted and the burst's timers
    // are running when the second egg comes.
    StepSeconds(0.6f);
    Panel().Btn_NextStep();  // bursting: 0.8 s to the reveal
    StepSeconds(0.3f);
    Panel().OpenBox(4, false);
    // The burst had 0.5 s left of its 0.8 s, so a timer that survived would move the step on
    // within this 1.5 s. The new egg stays in eggFall by itself, as it waits for a tap.
    StepSeconds(1.5f);
    EXPECT_EQ(Panel().Step(), Step_::eggFall);
    EXPECT_TRUE(EggShown());
    EXPECT_EQ(Panel().CharId, 4);
}

}  // namespace
