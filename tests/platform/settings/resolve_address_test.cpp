// resolveAddress over the accepted file forms and the texts it must leave alone.
#include "platform/settings/resolve_address.hpp"

#include <gtest/gtest.h>

namespace lh {
namespace {

struct AddressCase {
  const char* name;
  const char* link;
  const char* assetsDir;
  const char* expected;
};

// Shows both inputs when a row fails, since the same link resolves differently in another folder.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << '"' << c.link << "\" in " << c.assetsDir; }

class ResolveAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ResolveAddressTest, Resolves) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(resolveAddress(c.link, c.assetsDir), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ResolveAddressTest,
    ::testing::Values(
        AddressCase{"Https", "https://example.com/a.json?k=1", "/srv/assets",
                    "https://example.com/a.json?k=1"},
        AddressCase{"Http", "http://127.0.0.1:8080/a", "/srv/assets", "http://127.0.0.1:8080/a"},
        AddressCase{"Empty", "", "/srv/assets", ""},
        AddressCase{"OtherScheme", "ftp://host/a", "/srv/assets", "ftp://host/a"},
        AddressCase{"FileRelative", "file:adconfig.json", "/srv/assets", "file:///srv/assets/adconfig.json"},
        AddressCase{"FileTwoSlashesRelative", "file://conf/a.json", "/srv/assets",
                    "file:///srv/assets/conf/a.json"},
        AddressCase{"FileUppercaseScheme", "FILE:a.json", "/srv/assets", "file:///srv/assets/a.json"},
        AddressCase{"FolderEndsInSlash", "file:a.json", "/srv/assets/", "file:///srv/assets/a.json"},
        AddressCase{"FolderWithDots", "file:a.json", "/srv/./x/../assets", "file:///srv/assets/a.json"},
        AddressCase{"FileThreeSlashes", "file:///etc/a.json", "/srv/assets", "file:///etc/a.json"},
        AddressCase{"FileOneSlash", "file:/etc/a.json", "/srv/assets", "file:///etc/a.json"},
        AddressCase{"FolderNeedsEscapes", "file:a.json", "/srv/my assets#1%",
                    "file:///srv/my%20assets%231%25/a.json"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ResolveAddress, ARelativeFolderIsTakenFromTheWorkingDirectory) {
  const std::string resolved = resolveAddress("file:a.json", "assets");
  // The absolute path brings its own leading slash, so two slashes here give three in the result.
  const std::string expected =
      "file://" + (std::filesystem::current_path() / "assets" / "a.json").lexically_normal().generic_string();
  EXPECT_EQ(resolved, expected);
}

}  // namespace
}  // namespace lh
