// The typed service lookup: attached services are found by type, a missing one is named in the error.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lh
