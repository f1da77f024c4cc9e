// The path of a file: address: the forms the settings give, decoded; every other form names nothing.
#include <gtest/gtest.h>

#include "platform/net/http_client.hpp"

namespace lh {
namespace {

// Turns file: addresses into paths through fileAddressPath() and compares the result, with an
// empty path standing for a refusal. One table holds accepted and refused forms alike.
struct AddressCase {
  const char* address;
  const char* path;  // empty: not a file the game reads
};

class FileAddressPathTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FileAddressPathTest, NamesTheDecodedAbsolutePathOnThisMachineOnly) {
  EXPECT_EQ(fileAddressPath(GetParam().address), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FileAddressPathTest,
    ::testing::Values(AddressCase{"file:///srv/longhaul/adconfig.json", "/srv/longhaul/adconfig.json"},
                      AddressCase{"file:/srv/adconfig.json", "/srv/adconfig.json"},
                      AddressCase{"FILE:///srv/a.json", "/srv/a.json"},
                      AddressCase{"file://localhost/srv/a.json", "/srv/a.json"},
                      AddressCase{"file://LocalHost/srv/a.json", "/srv/a.json"},
                      AddressCase{"file://127.0.0.1/srv/a.json", "/srv/a.json"},
                      AddressCase{"file:///my%20games/a%23b%25c.json", "/my games/a#b%c.json"},
                      AddressCase{"file:///srv/a.json?x=1#top", "/srv/a.json"},
                      AddressCase{"file:///srv/100%zz.json", "/srv/100%zz.json"},
                      AddressCase{"file:///srv/a%00.json", ""},
                      AddressCase{"file://example.com/etc/hosts", ""}, AddressCase{"file:relative.json", ""},
                      AddressCase{"file://", ""}, AddressCase{"http://127.0.0.1/srv/a.json", ""}));

}  // namespace
}  // namespace lh
