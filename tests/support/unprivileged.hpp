// Running part of a test as a user whom file permissions bind, also when the tests run as root.
#pragma once

#include <functional>

namespace lh::test {

/// Runs `body` in a forked child. Run as root, the child first becomes the unprivileged user
/// "nobody" (uid and gid 65534), so a chmod binds it as it binds a player; otherwise it keeps the
/// caller's user. A failed expectation inside `body` fails the calling test. Every path `body`
/// uses must be reachable by that user.
void inUnprivilegedChild(const std::function<void()>& body);

}  // namespace lh::test
