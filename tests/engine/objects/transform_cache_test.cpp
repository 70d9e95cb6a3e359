/*
 * Compares the world poses that transforms report with poses worked out afresh from the local
 * values up the parent chain. A small tree of objects is read in full so that kept values exist,
 * one change from a shared list is applied, and the leaf is checked again. Further tests set a
 * world pose anew after a change, let changes pile up unread, and check that version numbers rise
 * just where a pose really changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/game_object.h"
#include "engine/objects/transform.h"
#include "engine/world/world.h"

namespace engine {
namespace {

// The world pose read the long way, through the parent chain, with nothing kept.
Vec3 ChainPosition(const Transform& tf) {
  Vec3 p = tf.LocalPosition();
  for (const Transform* t = tf.Parent(); t != nullptr; t = t->Parent()) {
    // Scale first, then rotation, then translation: the point goes from the space of t's children
    // into the space of t's own parent, one level per turn of the loop.
    p = t->LocalRotation() * (t->LocalScale() * p) + t->LocalPosition();
  }
  return p;
}

// Each parent's rotation is multiplied on the left, so the leaf's own turn is applied first. Scale
// is left out, as the reported rotation is expected to ignore it.
Quat ChainRotation(const Transform& tf) {
  Quat r = tf.LocalRotation();
  for (const Transform* t = tf.Parent(); t != nullptr; t = t->Parent()) r = t->LocalRotation() * r;
  return r;
}

void ExpectEachNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A root, a child and a grandchild, and a second root to move things under; every pose
// is read before each change so that a stale kept value would show.
struct Tree {
  // Has to stay the first member: members are initialised in the order they are declared, and the
  // references below are made by calling it.
  World world;
  GameObject& root = world.CreateObject("Root");
  GameObject& child = world.CreateObject("Child", &root);
  GameObject& leaf = world.CreateObject("Leaf", &child);
  GameObject& other = world.CreateObject("Other");

  Tree() {
    root.Tf().SetLocalPosition(Vec3(1, 2, 3));
    child.Tf().SetLocalPosition(Vec3(0, 1, 0));
    child.Tf().SetLocalScale(Vec3(2, 2, 2));
    // The child's scale doubles the offset. With the untouched rotations and scales at identity,
    // the leaf sits at (1, 0, 0) + (0, 1, 0) + (1, 2, 3) = (2, 3, 3) in the world.
    leaf.Tf().SetLocalPosition(Vec3(0.5f, 0, 0));
    other.Tf().SetLocalPosition(Vec3(-4, 0, 0));
    other.Tf().SetLocalEulerAngles(Vec3(0, 90, 0));
  }
  // The results are thrown away; asking is what makes a transform work out and keep its values.
  void ReadAll() {
    for (GameObject* o : {&root, &child, &leaf, &other}) {
      (void)o->Tf().Position();
      (void)o->Tf().Rotation();
      (void)o->Tf().LossyScale();
      (void)o->Tf().LocalToWorld();
    }
  }
};

struct Change {
  // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
  std::string name;
  std::function<void(Tree&)> apply;
};

class TransformCacheTest : public ::testing::TestWithParam<Change> {};

TEST_P(TransformCacheTest, KeptPosesFollowEveryChangeAboveThem) {
  Tree tree;
  tree.ReadAll();
  const std::uint64_t before = tree.leaf.Tf().Version();
  GetParam().apply(tree);
  EXPECT_GT(tree.leaf.Tf().Version(), before) << "the leaf's pose changed";
  const Transform& leaf = tree.leaf.Tf();
  ExpectEachNear(leaf.Position(), ChainPosition(leaf));
  const Quat rotation = ChainRotation(leaf);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped; 1 means equal.
  EXPECT_NEAR(glm::abs(glm::dot(leaf.Rotation(), rotation)), 1.0f, 1e-5f);
  ExpectEachNear(Vec3(leaf.LocalToWorld() * Vec4(0, 0, 0, 1)), ChainPosition(leaf));
  ExpectEachNear(leaf.TransformPoint(Vec3(1, 0, 0)), Vec3(leaf.LocalToWorld() * Vec4(1, 0, 0, 1)));
}

TEST_P(TransformCacheTest, AWorldPoseAskedForAgainHoldsAfterTheChange) {
  Tree tree;
  Transform& leaf = tree.leaf.Tf();
  const Vec3 place(2, -1, 4);
  const Quat facing = QuatFromEuler(Vec3(0, 30, 10));
  leaf.SetPosition(place);
  leaf.SetRotation(facing);
  tree.ReadAll();
  GetParam().apply(tree);
  // The same world values as before, but the change may have altered the parents or the leaf
  // itself. Skipping the call because the request looks familiar would leave old local values that
  // no longer lead to this place.
  leaf.SetPosition(place);
  leaf.SetRotation(facing);
  ExpectEachNear(leaf.Position(), place);
  ExpectEachNear(ChainPosition(leaf), place);
  EXPECT_NEAR(glm::abs(glm::dot(ChainRotation(leaf), facing)), 1.0f, 1e-5f);
}

// Only the leaf is looked at, and two changes come before anyone looks again: a change
// that nobody has seen yet must still reach whatever is read or set afterwards.
TEST_P(TransformCacheTest, ChangesNobodyLookedAtReachWhatIsReadLater) {
  Tree tree;
  Transform& leaf = tree.leaf.Tf();
  const std::uint64_t before = leaf.Version();
  // Nothing is read between this change and the next, so the second one meets a tree already
  // marked as changed and must not get lost because of it.
  tree.root.Tf().SetLocalPosition(Vec3(9, 9, 9));
  GetParam().apply(tree);
  EXPECT_GT(leaf.Version(), before);
  ExpectEachNear(leaf.Position(), ChainPosition(leaf));
  EXPECT_NEAR(glm::abs(glm::dot(leaf.Rotation(), ChainRotation(leaf))), 1.0f, 1e-5f);

  const Vec3 place(2, -1, 4);
  leaf.SetPosition(place);
  // Moves the parents between two requests for the same place, again without a read in between.
  tree.root.Tf().SetLocalEulerAngles(Vec3(0, 20, 0));
  GetParam().apply(tree);
  leaf.SetPosition(place);
  ExpectEachNear(ChainPosition(leaf), place);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCacheTest,
    ::testing::Values(
        Change{"RootMoves", [](Tree& tree) { tree.root.Tf().SetLocalPosition(Vec3(5, 0, 0)); }},
        Change{"RootTurns", [](Tree& tree) { tree.root.Tf().SetLocalEulerAngles(Vec3(0, 45, 0)); }},
        Change{"ChildScales", [](Tree& tree) { tree.child.Tf().SetLocalScale(Vec3(1, 3, 1)); }},
        Change{"LeafPlacedInTheWorld",
               [](Tree& tree) { tree.leaf.Tf().SetPosition(Vec3(7, 7, 7)); }},
        Change{"LeafTurnsAndMovesOnItsOwn",
               [](Tree& tree) {
                 tree.leaf.Tf().SetLocalEulerAngles(Vec3(0, 0, 90));
                 // Both local setters run back to back, so the second must not hide the first from
                 // the next read.
                 tree.leaf.Tf().SetLocalPosition(Vec3(0, 3, 0));
               }},
        Change{"ChildMovesUnderAnotherKeepingItsPose",
               [](Tree& tree) { tree.child.SetParent(&tree.other, true); }},
        Change{"ChildMovesUnderAnotherKeepingItsLocalPose",
               [](Tree& tree) { tree.child.SetParent(&tree.other, false); }},
        Change{"ChildBecomesARoot", [](Tree& tree) { tree.child.SetParent(nullptr, false); }}),
    [](const auto& change) { return change.param.name; });

TEST(TransformCacheVersionTest, OnlyARealChangeCountsAndOnlyBelowIt) {
  Tree tree;
  tree.ReadAll();
  const std::uint64_t root = tree.root.Tf().Version();
  const std::uint64_t leaf = tree.leaf.Tf().Version();
  const std::uint64_t other = tree.other.Tf().Version();
  tree.root.Tf().SetLocalPosition(tree.root.Tf().LocalPosition());
  // The root has no parent, so its world position is its local one, (1, 2, 3), and writing it back
  // alters nothing.
  tree.root.Tf().SetPosition(tree.root.Tf().Position());
  EXPECT_EQ(tree.root.Tf().Version(), root) << "the same value again is no change";
  EXPECT_EQ(tree.leaf.Tf().Version(), leaf);

  // From (0.5, 0, 0) to (0, 0, 1), a real change at the bottom of the tree.
  tree.leaf.Tf().SetLocalPosition(Vec3(0, 0, 1));
  EXPECT_EQ(tree.root.Tf().Version(), root) << "a change below leaves the parents alone";
  EXPECT_GT(tree.leaf.Tf().Version(), leaf);
  EXPECT_EQ(tree.other.Tf().Version(), other);
}

}  // namespace
}  // namespace engine
