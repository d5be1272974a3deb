/*
 * Checks the object tree: order of children, moves between parents, searches, destruction and the
 * scene an object belongs to. Tests build small trees with SetParent, which appends the child, and
 * read them back as names or handles. A handle turns false once its object is destroyed, so tests
 * hold on to handles across a destroy call and then test them as booleans. Marker ids tell which
 * component a search found, and Watcher counts the notifications that a change in the tree sends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "host/core/Errors.h"
#include "host/engine/Component.h"
#include "host/engine/GameObject.h"
#include "host/engine/Log.h"
#include "host/engine/Scene.h"

namespace host::testing {
namespace {

using ::testing::ElementsAre;

struct Marker : Component {
    int id = 0;
    explicit Marker(int i = 0) : id(i) {}
};
struct Watcher : Component {
    int parentChanges = 0;
    int childChanges = 0;
    void OnParentChanged() override { ++parentChanges; }
    void OnChildrenChanged() override { ++childChanges; }
};

std::vector<std::string> Names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->Name());
    return out;
}

using HierarchyTest = EngineTest;

TEST_F(HierarchyTest, ChildrenKeepOrderAndSiblingIndexMovesThem) {
    auto parent = GameObject::Create("P");
    // No handle to the three objects is kept here; they live on in the tree and are fetched back
    // with GetChild.
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name)->SetParent(parent);
    EXPECT_THAT(Names(parent->Children()), ElementsAre("a", "b", "c"));

    auto c = parent->GetChild(2);
    c->SetSiblingIndex(0);
    EXPECT_THAT(Names(parent->Children()), ElementsAre("c", "a", "b"));
    // An index past the end is clamped: with three children, 99 puts c in the last place, index 2.
    c->SetSiblingIndex(99);
    EXPECT_THAT(Names(parent->Children()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(c->SiblingIndex(), 2);
    // An index outside the range, on either side, gives an empty handle and does not throw.
    EXPECT_FALSE(parent->GetChild(3));
    EXPECT_FALSE(parent->GetChild(-1));

    // A null parent makes the object a root of the active scene again. It is listed after P, which
    // has been a root all along.
    c->SetParent(nullptr);
    EXPECT_THAT(Names(parent->Children()), ElementsAre("a", "b"));
    EXPECT_THAT(Names(engine().ActiveScene().RootObjects()), ElementsAre("P", "c"));
    EXPECT_EQ(c->GetScene(), &engine().ActiveScene());
}

TEST_F(HierarchyTest, ParentingUnderItselfOrADescendantIsRefused) {
    auto root = GameObject::Create("root");
    auto child = GameObject::Create("child");
    child->SetParent(root);
    // Accepting this would close a cycle, since child already hangs under root. The refusal comes
    // before any link changes, as the two parent checks below show.
    EXPECT_THROW(root->SetParent(child), std::invalid_argument);
    EXPECT_THROW(root->SetParent(root), std::invalid_argument);
    EXPECT_EQ(child->Parent(), root);
    EXPECT_FALSE(root->Parent());

    auto gone = GameObject::Create();
    DestroyImmediate(gone);
    // A destroyed parent is not treated like a null one: null would turn child into a root, while
    // this throws and keeps the old parent.
    EXPECT_THROW(child->SetParent(gone), MissingReferenceException);
    EXPECT_EQ(child->Parent(), root);
}

TEST_F(HierarchyTest, ReparentingTellsLayoutComponents) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    auto item = GameObject::Create("item");
    auto grandchild = GameObject::Create("grandchild");
    grandchild->SetParent(item);
    auto wa = a->AddComponent<Watcher>();
    auto wb = b->AddComponent<Watcher>();
    auto wg = grandchild->AddComponent<Watcher>();
    item->SetParent(a);
    item->SetParent(b);
    // This watcher sits one level below the moved item. Its direct parent never changes, but it is
    // still told of both moves.
    EXPECT_EQ(wg->parentChanges, 2);
    EXPECT_EQ(wa->childChanges, 2);  // gained, then lost
    EXPECT_EQ(wb->childChanges, 1);
    auto other = GameObject::Create("other");
    other->SetParent(b);
    other->SetAsFirstSibling();
    // One for gaining item, one for gaining other and one for the new order make 3, so reordering
    // counts as a change of the children.
    EXPECT_EQ(wb->childChanges, 3);
}

TEST_F(HierarchyTest, FindSearchesActiveObjectsByNameTagAndComponent) {
    auto shown = GameObject::Create("Target");
    auto hiddenParent = GameObject::Create("Hidden");
    auto hiddenChild = GameObject::Create("Inner");
    hiddenChild->SetParent(hiddenParent);
    hiddenChild->SetTag("UISafeArea");
    hiddenChild->AddComponent<Marker>(1);
    // Only the parent is switched off. Inner keeps its own flag, so the searches below must take
    // the parents into account to pass over it.
    hiddenParent->SetActive(false);

    EXPECT_EQ(GameObject::Find("Target"), shown);
    EXPECT_FALSE(GameObject::Find("Inner"));
    EXPECT_FALSE(GameObject::FindWithTag("UISafeArea"));
    EXPECT_FALSE(GameObject::FindObjectOfType<Marker>());
    // ASSERT and not EXPECT, because the next check dereferences the handle that is found.
    ASSERT_TRUE(GameObject::FindObjectOfType<Marker>(true)) << "asked to, the search sees inactive objects";
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(true)->id, 1);

    hiddenParent->SetActive(true);
    EXPECT_EQ(GameObject::Find("Inner"), hiddenChild);
    EXPECT_EQ(GameObject::FindWithTag("UISafeArea"), hiddenChild);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>()->id, 1);

    auto disabled = shown->AddComponent<Marker>(2);
    disabled->SetEnabled(false);
    // Two markers exist, but the one just added is disabled. Without the flag the search passes
    // over disabled components too, which leaves marker 1.
    EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 1u);
    // Now both markers are out of sight, marker 2 by its own flag and marker 1 through its parent.
    // Asking for all gives 2 first because Target was created before Hidden.
    hiddenParent->SetActive(false);
    std::vector<int> all;
    for (const auto& m : GameObject::FindObjectsOfType<Marker>(true)) all.push_back(m->id);
    EXPECT_EQ(all, (std::vector<int>{2, 1})) << "disabled and inactive ones, in hierarchy order";
    EXPECT_TRUE(GameObject::FindObjectsOfType<Marker>().empty());
    hiddenParent->SetActive(true);
    EXPECT_EQ(shown->FindChild("nothing"), nullptr);
    EXPECT_EQ(hiddenParent->FindChild("Inner"), hiddenChild);
}

TEST_F(HierarchyTest, ComponentSearchesInChildrenAndParents) {
    auto root = GameObject::Create("root");
    auto mid = GameObject::Create("mid");
    auto leaf = GameObject::Create("leaf");
    mid->SetParent(root);
    leaf->SetParent(mid);
    leaf->AddComponent<Marker>(3);
    mid->AddComponent<Marker>(2);
    // Searching down from root meets mid (2) before leaf (3).
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->id, 2);
    // The upward search begins at the object itself, so leaf finds its own marker 3 and not the 2
    // above it.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    // A slash separates levels of the path, which starts below the object that is asked.
    EXPECT_EQ(root->FindChild("mid/leaf"), leaf);

    // This hides both markers, as leaf lies under mid. The search then answers with marker 2 again
    // only when told to include inactive objects.
    mid->SetActive(false);
    EXPECT_FALSE(root->GetComponentInChildren<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true)->id, 2);
    EXPECT_FALSE(root->GetComponent<Marker>());
}

TEST_F(HierarchyTest, DestroyingAParentTakesItsChildrenAndLeavesSiblings) {
    auto parent = GameObject::Create("P");
    auto child = GameObject::Create("C");
    auto grandchild = GameObject::Create("G");
    child->SetParent(parent);
    grandchild->SetParent(child);
    auto sibling = GameObject::Create("S");
    auto marker = grandchild->AddComponent<Marker>();

    // Destroy is deferred: the subtree is still alive on the next line and goes during the
    // following frame.
    Destroy(child);
    EXPECT_TRUE(grandchild);
    engine().RunFrame();
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(parent);
    // The destroyed child also leaves its parent's list, so no dead entry is counted.
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_TRUE(sibling);
}

TEST_F(HierarchyTest, ObjectsKeptAcrossLoadsLiveInTheirOwnScene) {
    auto kept = GameObject::Create("Kept");
    // The object moves to a scene with a name of its own, yet Find still reaches it there.
    GameObject::DontDestroyOnLoad(kept);
    EXPECT_EQ(kept->GetScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("Kept"), kept);

    auto child = GameObject::Create("Child");
    child->SetParent(kept);
    // Asking this for a child is answered with a warning, not an exception, and the child stays
    // where it is.
    GameObject::DontDestroyOnLoad(child);
    EXPECT_THAT(Log::Capture(LogLevel::Warning),
                ElementsAre(::testing::HasSubstr("only works for root objects")));
    EXPECT_EQ(child->Parent(), kept);
}

TEST_F(HierarchyTest, CreationOffTheMainThreadIsRefused) {
    bool refused = false;
    std::thread worker([&] {
        try {
            (void)GameObject::Create("late");
        } catch (const NotMainThreadException&) {
            refused = true;
        }
    });
    worker.join();
    EXPECT_TRUE(refused);
    // The refusal comes early enough that no object of that name is left behind to be found.
    EXPECT_FALSE(GameObject::Find("late"));
}

}  // namespace
}  // namespace host::testing
