// Activity and world transforms through the tree: each answer follows every
// change of an active flag, a parent or an object going, on the next read.
#include <cmath>
#include <string>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

class Hierarchy : public testing::RuntimeTest {
 protected:
  // root > middle > leaf, every one active; each has been read once, so a
  // later answer is one worked out after the change.
  void SetUp() override {
    RuntimeTest::SetUp();
    root = CreateObject("root");
    middle = CreateObject("middle");
    leaf = CreateObject("leaf");
    middle->SetParent(root);
    leaf->SetParent(middle);
    for (ObjectRef o : {root, middle, leaf}) EXPECT_TRUE(o->ActiveInHierarchy());
  }

 public:
  ObjectRef root, middle, leaf;
};

TEST_F(Hierarchy, ActivityFollowsEveryChangeOfTheTree) {
  struct Case {
    std::string change;
    void (*apply)(Hierarchy&);
    bool middleActive, leafActive;
  };
  const Case cases[] = {
      {"the root hidden", [](Hierarchy& h) { h.root->SetActive(false); }, false, false},
      {"the middle hidden", [](Hierarchy& h) { h.middle->SetActive(false); }, false, false},
      {"the leaf hidden", [](Hierarchy& h) { h.leaf->SetActive(false); }, true, false},
      {"the leaf moved out from under a hidden middle",
       [](Hierarchy& h) {
         h.middle->SetActive(false);
         (void)h.leaf->ActiveInHierarchy();
         h.leaf->SetParent({});
       },
       false, true},
      {"the leaf moved under a hidden object",
       [](Hierarchy& h) {
         ObjectRef hidden = CreateObject("hidden");
         hidden->SetActive(false);
         h.leaf->SetParent(hidden);
       },
       true, false},
      {"the root hidden and shown again",
       [](Hierarchy& h) {
         h.root->SetActive(false);
         (void)h.leaf->ActiveInHierarchy();
         h.root->SetActive(true);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TearDown();
    SetUp();
    c.apply(*this);
    EXPECT_EQ(middle->ActiveInHierarchy(), c.middleActive);
    EXPECT_EQ(leaf->ActiveInHierarchy(), c.leafActive);
  }
}

TEST_F(Hierarchy, WorldTransformComposesScaleRotationAndPosition) {
  root->localPosition = {1, 2, 3};
  root->localScale = {2, 3, 1};
  root->localRotation = 90;
  middle->localPosition = {1, 0, 1};
  middle->localScale = {0.5f, 2, 1};
  middle->localRotation = -45;
  leaf->localPosition = {0, 2, 0};
  // middle: (1,0) scaled by the root's (2,3) is (2,0), turned 90° is (0,2).
  const Vec3 m = middle->Position();
  EXPECT_NEAR(m.x, 1, 1e-5);
  EXPECT_NEAR(m.y, 4, 1e-5);
  EXPECT_NEAR(m.z, 4, 1e-5);
  // leaf: (0,2) scaled by (1,6) is (0,12), turned 45° is (-8.485, 8.485).
  const Vec3 l = leaf->Position();
  EXPECT_NEAR(l.x, 1 - 12 / std::sqrt(2.0f), 1e-4);
  EXPECT_NEAR(l.y, 4 + 12 / std::sqrt(2.0f), 1e-4);
  EXPECT_EQ(leaf->WorldScale(), (Vec3{1, 6, 1}));
  EXPECT_FLOAT_EQ(leaf->WorldRotation(), 45);
  // Setting the world position undoes the same transform.
  leaf->SetPosition({5, -3, 2});
  const Vec3 back = leaf->Position();
  EXPECT_NEAR(back.x, 5, 1e-4);
  EXPECT_NEAR(back.y, -3, 1e-4);
  EXPECT_NEAR(back.z, 2, 1e-4);
}

TEST_F(Hierarchy, ASoundPlaysForItsLengthAndAgainWhenPlayedAgain) {
  leaf->sound = SoundSource{.clip = "tap"};
  leaf->PlaySound();
  Frames(20);  // 0.4 s of a 0.5 s clip
  EXPECT_TRUE(leaf->IsSoundPlaying());
  leaf->PlaySound();  // from the start again
  Frames(20);
  EXPECT_TRUE(leaf->IsSoundPlaying());
  Frames(6);
  EXPECT_FALSE(leaf->IsSoundPlaying());
  leaf->PlaySound();
  leaf->StopSound();
  Frames(1);
  EXPECT_FALSE(leaf->IsSoundPlaying());
  leaf->PlaySound();
  EXPECT_TRUE(leaf->IsSoundPlaying()) << "a stopped sound plays again";
  Frames(26);
  EXPECT_FALSE(leaf->IsSoundPlaying());
}

}  // namespace
}  // namespace sp
