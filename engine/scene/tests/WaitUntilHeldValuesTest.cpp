#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

using namespace engine;

// A wait that holds a Ref must release it exactly once however its routine ends: an extra
// release frees the target's anchor under live handles (seen as a double free), a missing
// one keeps it for ever.

namespace {

struct Door : Component {
  bool isOpen = false;
};

enum class Form { HeldAfterPredicate, NamedPredicate, ReturnedByAFunction, LocalByReference };
enum class Ending { Finishes, Stopped, OwnerDestroyed, WorldCloses };

bool OpenOrGone(const Ref<Door>& door) { return !door || door->isOpen; }

WaitUntil UntilOpen(const Ref<Door>& door) { return WaitUntil(OpenOrGone, door); }

struct Waiter : Component {
  bool passed = false;

  Routine Awaits(Form form, Ref<Door> door) {
    switch (form) {
      case Form::HeldAfterPredicate:
        co_await WaitUntil([](const Ref<Door>& d) { return !d || d->isOpen; }, door);
        break;
      case Form::NamedPredicate: {
        const auto open = [door] { return OpenOrGone(door); };
        co_await WaitUntil(open);
        break;
      }
      case Form::ReturnedByAFunction:
        co_await UntilOpen(door);
        break;
      case Form::LocalByReference:
        co_await WaitUntil([&door] { return OpenOrGone(door); });
        break;
    }
    passed = true;
  }
};

// Which predicates a wait takes. A temporary that owns what it holds would be destroyed
// twice inside a co_await (GCC 12), so only it is refused.
struct OwnsADoor {
  Ref<Door> door;
  bool operator()() const { return !door; }
};
struct PointsAtADoor {
  const Door* door = nullptr;
  bool operator()() const { return door == nullptr; }
};
struct OwnsAndTakes {
  Ref<Door> spare;
  bool operator()(const Ref<Door>& d) const { return !d && !spare; }
};
static_assert(!std::is_constructible_v<WaitUntil, OwnsADoor>);
static_assert(std::is_constructible_v<WaitUntil, OwnsADoor&>);
static_assert(std::is_constructible_v<WaitUntil, const OwnsADoor&>);
static_assert(std::is_constructible_v<WaitUntil, PointsAtADoor>);
static_assert(std::is_constructible_v<WaitUntil, bool (*)(const Ref<Door>&), Ref<Door>>);
static_assert(!std::is_constructible_v<WaitUntil, OwnsAndTakes, Ref<Door>>);
static_assert(std::is_constructible_v<WaitUntil, OwnsAndTakes&, Ref<Door>>);
static_assert(!std::is_constructible_v<WaitUntil, PointsAtADoor, Ref<Door>>);  // takes no door

struct Case {
  Form form;
  Ending ending;
  std::string name;
};

std::vector<Case> AllCases() {
  const std::vector<std::pair<Form, std::string>> forms = {
      {Form::HeldAfterPredicate, "held after the predicate"},
      {Form::NamedPredicate, "named predicate"},
      {Form::ReturnedByAFunction, "returned by a function"},
      {Form::LocalByReference, "local by reference"}};
  const std::vector<std::pair<Ending, std::string>> endings = {
      {Ending::Finishes, "finishes"},
      {Ending::Stopped, "stopped midway"},
      {Ending::OwnerDestroyed, "owner destroyed midway"},
      {Ending::WorldCloses, "world closes midway"}};
  std::vector<Case> cases;
  for (const auto& [form, formName] : forms)
    for (const auto& [ending, endingName] : endings)
      cases.push_back({form, ending, formName + ", " + endingName});
  return cases;
}

}  // namespace

TEST(WaitUntilHeldValues, ARefHeldByTheWaitIsReleasedOnceHoweverTheRoutineEnds) {
  for (const Case& c : AllCases()) {
    SCOPED_TRACE(c.name);
    // The door lives in a world of its own, so that the waiter's world can close under it.
    World doors;
    Door& door = doors.CreateObject("door").AddComponent<Door>();
    const std::weak_ptr<ObjectAnchor> watch = door.anchor();
    const long holders = watch.use_count();

    auto world = std::make_unique<World>();
    Waiter& waiter = world->CreateObject("waiter").AddComponent<Waiter>();
    const RoutineHandle h = waiter.StartRoutine(waiter.Awaits(c.form, Ref<Door>(door)));
    world->Step(0.1f);
    world->Step(0.1f);
    ASSERT_TRUE(h.running());
    EXPECT_GT(watch.use_count(), holders);  // the waiting routine holds the door

    switch (c.ending) {
      case Ending::Finishes:
        door.isOpen = true;
        world->Step(0.1f);
        EXPECT_TRUE(waiter.passed);
        break;
      case Ending::Stopped:
        waiter.StopAllRoutines();
        world->Step(0.1f);
        EXPECT_FALSE(waiter.passed);
        break;
      case Ending::OwnerDestroyed:
        Destroy(waiter.gameObject());
        world->Step(0.1f);
        world->Step(0.1f);
        break;
      case Ending::WorldCloses:
        world.reset();
        break;
    }
    EXPECT_FALSE(h.running());
    EXPECT_EQ(watch.use_count(), holders);
    world.reset();
    EXPECT_EQ(watch.use_count(), holders);
    EXPECT_TRUE(Ref<Door>(door));
  }
}

TEST(WaitUntilHeldValues, AConditionThatStopsItsOwnRoutineStillReadsWhatItHolds) {
  World doors;
  Door& door = doors.CreateObject("door").AddComponent<Door>();
  const std::weak_ptr<ObjectAnchor> watch = door.anchor();
  const long holders = watch.use_count();

  struct Stopper : Component {
    int checks = 0;
    bool sawDoor = false;
    Routine Run(Ref<Door> door) {
      co_await WaitUntil(
          [](Stopper* self, const Ref<Door>& d) {
            if (++self->checks < 2) return false;
            self->StopAllRoutines();  // drops the routine and its wait while this runs
            self->sawDoor = static_cast<bool>(d);
            return true;
          },
          this, door);
    }
  };
  World world;
  Stopper& stopper = world.CreateObject("stopper").AddComponent<Stopper>();
  const RoutineHandle h = stopper.StartRoutine(stopper.Run(Ref<Door>(door)));
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(stopper.checks, 2);
  EXPECT_TRUE(stopper.sawDoor);
  world.Step(0.1f);
  EXPECT_EQ(stopper.checks, 2);  // stopped, so never checked again
  EXPECT_EQ(watch.use_count(), holders);
}
