// The typed service lookup: attached services are found by type, a missing one is named in the error,
// and they go in the reverse order of attaching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

struct Odometer {
  int km = 0;
};
struct Reader : Behaviour {};

TEST(Services, BehavioursFindAttachedServicesByTypeAndAMissingOneIsNamed) {
  Engine engine;
  auto odometer = std::make_shared<Odometer>();
  engine.services().attach(odometer);
  Reader* reader = nullptr;
  engine.build([&] { reader = &engine.createObject("R").addComponent<Reader>(); });

  reader->service<Odometer>().km = 12;
  EXPECT_EQ(odometer->km, 12);
  EXPECT_EQ(&reader->service<const Odometer>(), odometer.get()) << "const lookup finds the same service";

  engine.services().clear();
  try {
    reader->service<Odometer>();
    FAIL() << "expected an error for a missing service";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no lh::{anonymous}::Odometer attached to this engine");
  }
}

// Says when it goes; holds on to what it was made from, as the app-open ad manager holds the networks.
template <int N>
struct Leaving {
  std::vector<std::string>& gone;
  std::string name;
  ~Leaving() { gone.push_back(name); }
};

TEST(Services, GoInTheReverseOrderOfAttachingAReplacementCountingAsAttachedAnew) {
  std::vector<std::string> gone;
  {
    Engine engine;
    ServiceLocator& services = engine.services();
    services.attach(std::make_shared<Leaving<1>>(gone, "networks"));
    services.attach(std::make_shared<Leaving<2>>(gone, "first store"));
    services.attach(std::make_shared<Leaving<3>>(gone, "made from the networks"));
    services.attach(std::make_shared<Leaving<2>>(gone, "second store"));
    ASSERT_EQ(gone, std::vector<std::string>{"first store"});
    EXPECT_EQ(services.find<Leaving<2>>()->name, "second store");
  }
  EXPECT_EQ(gone,
            (std::vector<std::string>{"first store", "second store", "made from the networks", "networks"}));
}

}  // namespace
}  // namespace lh
