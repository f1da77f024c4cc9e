// The main-thread queue: later frames only, due times in real seconds, posts from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/engine.hpp"

namespace lh {
namespace {

// Posts tasks to an engine's main-thread queue, then steps the engine and looks at what ran.
// Nothing runs inside post(): a task waits for a later step(), and one posted during delivery
// waits for the step after.
TEST(MainThreadQueue, DeliversAtTheStartOfALaterFrameOnceDue) {
  Engine engine;
  std::vector<std::string> seen;
  engine.mainThread().post([&] {
    seen.push_back("now");
    engine.mainThread().post([&] { seen.push_back("posted while delivering"); });
  });
  engine.mainThread().post([&] { seen.push_back("after 1s"); }, 1.0);
  EXPECT_TRUE(seen.empty()) << "never inside the posting call";
  engine.step(0.1);
  EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
  engine.step(0.1);
  EXPECT_EQ(seen.back(), "posted while delivering");
  // Eleven steps in all make 1.1 s. Ten would be too close to call, as 0.1 added ten times in
  // double stays just under 1.0.
  for (int i = 0; i < 9; ++i) engine.step(0.1);
  EXPECT_EQ(seen.back(), "after 1s");
}

TEST(MainThreadQueue, AcceptsPostsFromOtherThreadsAndKeepsTheirOrder) {
  Engine engine;
  std::vector<int> seen;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) engine.mainThread().post([&seen, i] { seen.push_back(i); });
  });
  // Joined before the step, so all 100 posts are queued and one delivery must hand them out.
  worker.join();
  engine.step(0.016);
  ASSERT_EQ(seen.size(), 100u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(MainThreadQueue, AFailingTaskIsLoggedAndTheRestRun) {
  Engine engine;
  auto capture = std::make_shared<CaptureSink>();
  engine.log().addSink(capture);
  bool ran = false;
  engine.mainThread().post([] { throw std::runtime_error("sdk exploded"); });
  engine.mainThread().post([&] { ran = true; });
  engine.step(0.016);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(capture->contains("error in event of engine: sdk exploded"));
}

}  // namespace
}  // namespace lh
