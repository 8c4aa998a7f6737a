/*
 * Checks how UIManager keeps markers in dic_tint, where a marker that has children is shown or
 * hidden by whether one of them shows. Tint_Add enters a marker with its parent and first state,
 * Tint_Show changes that state, and either can change the parents above. The tests then read the
 * objects' active flags, so they see where the whole walk ended.
 */
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UIManager.h"

class MarkerTreeTest : public ScreenTest {
protected:
    // The objects are plain siblings here; their marker hierarchy comes only from the parents
    // passed to Tint_Add.
    MarkerTreeTest() {
        root = Spawn(R"({"name": "Markers", "children": [{"name": "Parent"}, {"name": "A"}, {"name": "B"},
                        {"name": "Grand"}, {"name": "Stray"}]})");
    }

    Ref<Object> At(const char* name) const { return root->Find(name); }
    bool Shown(const char* name) const { return At(name)->IsActive(); }

    UIManager& markers = UIManager::Instance();
    Ref<Object> root;
};

TEST_F(MarkerTreeTest, AParentShowsWhileAnyOfItsChildrenShows) {
    markers.Tint_Add(At("Parent"), {}, false);
    markers.Tint_Add(At("A"), At("Parent"), true);
    markers.Tint_Add(At("B"), At("Parent"), false);
    EXPECT_TRUE(Shown("Parent"));
    markers.Tint_Show(At("A"), false);
    EXPECT_FALSE(Shown("A"));
    EXPECT_FALSE(Shown("Parent"));
    markers.Tint_Show(At("B"), true);
    EXPECT_TRUE(Shown("Parent"));

    // A removed child counts as hidden; a destroyed one is dropped from the list.
    markers.Tint_Remove(At("B"));
    // A is hidden already; the call is repeated so that Parent is worked out again without B.
    markers.Tint_Show(At("A"), false);
    EXPECT_FALSE(Shown("Parent"));
    markers.Tint_Show(At("A"), true);
    At("A")->Destroy();
    Step();
    // Adding a hidden child also works Parent out again, which is when the destroyed A stops
    // holding it up.
    markers.Tint_Add(At("Grand"), At("Parent"), false);
    EXPECT_FALSE(Shown("Parent"));
    EXPECT_EQ(markers.dic_tint.at(At("Parent")).child.size(), 2u);  // B, which is gone from the tree, and Grand
}

TEST_F(MarkerTreeTest, AChildRegisteredBeforeItsParentIsAdoptedAndTheChainIsWalkedUp) {
    markers.Tint_Add(At("A"), At("Parent"), true);
    markers.Tint_Add(At("Parent"), At("Grand"), false);
    markers.Tint_Add(At("Grand"), {}, false);
    ASSERT_EQ(markers.dic_tint.at(At("Parent")).child.size(), 1u);
    // Parent and Grand were both added as hidden, so only the walk up from A can show them.
    markers.Tint_Show(At("A"), true);
    EXPECT_TRUE(Shown("Parent"));
    EXPECT_TRUE(Shown("Grand"));
    markers.Tint_Show(At("A"), false);
    EXPECT_FALSE(Shown("Parent"));
    EXPECT_FALSE(Shown("Grand"));
}

TEST_F(MarkerTreeTest, MarkersThatAreTheirOwnParentOrNeverAddedChangeNothingElse) {
    // A marker named as its own parent is kept as one without a parent.
    markers.Tint_Add(At("A"), At("A"), true);
    EXPECT_FALSE(markers.dic_tint.at(At("A")).parent);
    EXPECT_TRUE(Shown("A"));
    markers.Tint_Show(At("Stray"), false);
    EXPECT_TRUE(Shown("Stray"));
    markers.Tint_Add({}, At("A"), false);
    EXPECT_EQ(markers.dic_tint.size(), 1u);
}

TEST_F(MarkerTreeTest, ALoopOfParentsEndsTheWalk) {
    markers.Tint_Add(At("A"), At("B"), true);
    markers.Tint_Add(At("B"), At("Parent"), false);
    markers.Tint_Add(At("Parent"), At("A"), false);
    // Each marker up the loop is raised once, and the walk ends where it began.
    markers.Tint_Show(At("A"), false);
    EXPECT_FALSE(Shown("A"));
    EXPECT_FALSE(Shown("B"));
    EXPECT_FALSE(Shown("Parent"));
    // B raises Parent, Parent raises A, and the walk stops on reaching B again.
    markers.Tint_Show(At("B"), true);
    EXPECT_TRUE(Shown("B"));
    EXPECT_TRUE(Shown("Parent"));
    EXPECT_TRUE(Shown("A"));
}
