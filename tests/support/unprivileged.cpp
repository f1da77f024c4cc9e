// Running part of a test as a user whom file permissions bind, also when the tests run as root.
#include "support/unprivileged.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace lh::test {
namespace {

constexpr uid_t kNobody = 65534;

// Root ignores file permissions; giving up root in the child is the only way to meet them.
bool dropRoot() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() != 0;
}

}  // namespace

void inUnprivilegedChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1) << "fork failed";
  if (child == 0) {
    if (!dropRoot()) {
      std::fprintf(stderr, "cannot give up root in the test child\n");
      _exit(3);
    }
    body();
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the unprivileged part failed (status " << status << "); its failures are printed above";
}

}  // namespace lh::test
