// Device: which links are opened, how the opener is started, and the sleep timeout's range.
#include "platform/device/device.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/log_excerpt.hpp"
#include "support/temp_dir.hpp"

namespace lh {
namespace {

using namespace std::chrono_literals;

// Runs a Device against a captured log and checks what openLink accepts, what it reports and what
// it starts. In headless mode accepted links are recorded and logged; with headless off, the
// configured opener is run as a separate process, so those tests poll for its effects. Settings
// that are refused throw and leave the earlier value in force.
class DeviceTest : public testing::Test {
 protected:
  DeviceTest() { log_.addSink(capture_); }

  bool logged(const std::string& text) const { return capture_->contains(text); }

  Log log_;
  std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
  Device device_{log_, /*headless=*/true};
};

// Polls for up to ten seconds; the opener runs on its own.
template <class Condition>
bool eventually(Condition done) {
  for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  // One last look after the deadline, in case the condition came true during the final sleep.
  return done();
}

// Processes whose parent is this one, zombies included.
int childProcessCount() {
  int count = 0;
  DIR* proc = opendir("/proc");
  // With no /proc to open, the loop does not run and the count is 0.
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    // The command name stands in parentheses and may itself hold spaces or a closing one, so the
    // fields are read from after the last. Entries that are not processes, or have just gone, have
    // no line to read.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    char state = 0;
    int parent = 0;
    // The state comes first and the parent's id second: "42 (sh) Z 7" gives Z and 7.
    if (fields >> state >> parent && parent == getpid()) ++count;
  }
  if (proc) closedir(proc);
  return count;
}

TEST_F(DeviceTest, RefusesLinksThatAreNotWebOrStoreAndSaysWhy) {
  const struct {
    const char* url;
    const char* reason;
  } cases[] = {
      {"javascript:alert(1)", "scheme not allowed"},
      {"file:///etc/passwd", "scheme not allowed"},
      {"data:text/html,<b>x</b>", "scheme not allowed"},
      {"ftp://example.com/file", "scheme not allowed"},
      {"", "empty link"},
      {"http://x y", "whitespace or control character"},
      {"https://example.com/\nfake log line", "whitespace or control character"},
      {"/details?id=game", "no scheme"},
      {"example.com/page", "no scheme"},
      {"-o/tmp/x:https://example.com", "no scheme"},
      {"https:example.com", "no host"},
      {"https:///path", "no host"},
      {"market:", "nothing after the scheme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Each reason must come from this link, not from a line an earlier case left behind.
    capture_->clear();
    EXPECT_FALSE(device_.openLink(c.url));
    EXPECT_TRUE(logged(std::string("open link refused: ") + c.reason));
  }
  EXPECT_TRUE(device_.openedLinks().empty());
}

TEST_F(DeviceTest, HeadlessRecordsAndLogsAcceptedLinks) {
  // The last link shows that the scheme is matched without regard to case, while the link is
  // recorded as it was given.
  const std::vector<std::string> links = {"https://example.com/privacy", "http://example.com/more",
                                          "market://details?id=com.example.truck", "HTTPS://EXAMPLE.COM"};
  for (const auto& link : links) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(device_.openLink(link));
    EXPECT_TRUE(logged("open link: " + link));
  }
  EXPECT_EQ(device_.openedLinks(), links);
}

TEST_F(DeviceTest, ALongLinkIsOpenedWholeButLoggedCut) {
  // About a million characters: the record must hold them all, while the log line stays under 200
  // with its prefix.
  const std::string link = "https://example.com/" + std::string(1 << 20, 'a');
  EXPECT_TRUE(device_.openLink(link));
  EXPECT_EQ(device_.openedLinks(), std::vector<std::string>{link});
  ASSERT_EQ(capture_->lines().size(), 1u);
  EXPECT_EQ(capture_->lines()[0].text, "open link: " + logExcerpt(link));
  EXPECT_LT(capture_->lines()[0].text.size(), 200u);
}

TEST_F(DeviceTest, StoreSchemeIsConfigurableButNeverToOneThatRunsCode) {
  device_.setStoreScheme("ITMS-Apps");
  EXPECT_TRUE(device_.openLink("itms-apps://app/id1"));
  // The new store scheme takes the place of market rather than joining it.
  EXPECT_FALSE(device_.openLink("market://details?id=x"));

  // The first three are well-formed but forbidden, in whatever case; the others are not schemes at
  // all, being empty, starting with a digit or holding a space.
  for (const char* bad : {"javascript", "File", "data", "", "1abc", "ma rket"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(device_.setStoreScheme(bad), std::invalid_argument);
  }
  EXPECT_TRUE(device_.openLink("itms-apps://app/id2")) << "a refused scheme keeps the old one";
}

TEST_F(DeviceTest, OpenerGetsTheLinkAsOneArgumentWithNoShellInBetween) {
  test::TempDir dir;
  const auto script = dir / "opener.sh";
  const auto record = dir / "record";
  {
    // The inner block closes the stream, so the script is completely written before it is run.
    std::ofstream out(script);
    // Writes the number of arguments on one line and then the first argument as it came. Renaming
    // the finished file means that once record exists, it is complete.
    out << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '" << (dir / "record.part").string()
        << "' && mv '" << (dir / "record.part").string() << "' '" << record.string() << "'\n";
  }
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // Through a shell the touch would run: ${IFS} splits it off and the rest still parses.
  const std::string link = "https://example.com/a?b=1&c=2;touch${IFS}" + (dir / "pwned").string() +
                           "`id${IFS}-u`$(id${IFS}-u)|cat";

  device_.setHeadless(false);
  device_.setOpener(script.string());
  ASSERT_TRUE(device_.openLink(link));

  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(record); })) << "the opener never ran";
  std::ifstream in(record);
  std::string count;
  std::getline(in, count);
  // Reads the rest unchanged, whitespace included. The extra parentheses keep this from being
  // parsed as a function declaration.
  const std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(count, "1");
  EXPECT_EQ(received, link);

  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files.insert(entry.path().filename().string());
  }
  // A touch that had run would have left a third file, and record.part is gone because it was
  // renamed.
  EXPECT_EQ(files, (std::set<std::string>{"opener.sh", "record"}));
  EXPECT_TRUE(device_.openedLinks().empty()) << "only headless runs record links";
  // An ended child stays in /proc as a zombie until its parent collects it, so a count of zero
  // means that was done.
  EXPECT_TRUE(eventually([] { return childProcessCount() == 0; })) << "the opener was not reaped";
}

TEST_F(DeviceTest, AnOpenerThatCannotStartIsLoggedAndReportedNotThrown) {
  device_.setHeadless(false);
  device_.setOpener("/nonexistent/longhaul-opener");
  // The failure to start is known before openLink returns, so the caller gets false and the log
  // gets the system's reason.
  EXPECT_FALSE(device_.openLink("https://example.com"));
  EXPECT_TRUE(
      logged("open link failed: cannot start /nonexistent/longhaul-opener: No such file or directory"));
}

TEST_F(DeviceTest, SleepTimeoutTakesSecondsOrTheTwoSpecialValues) {
  EXPECT_EQ(device_.sleepTimeout(), Device::kSystemSleep);
  device_.setSleepTimeout(Device::kNeverSleep);
  EXPECT_EQ(device_.sleepTimeout(), Device::kNeverSleep);
  device_.setSleepTimeout(0);
  EXPECT_EQ(device_.sleepTimeout(), 0);
  // Below zero only the special values are taken, and the 0 set before survives the refusal.
  EXPECT_THROW(device_.setSleepTimeout(-3), std::invalid_argument);
  EXPECT_EQ(device_.sleepTimeout(), 0);
}

}  // namespace
}  // namespace lh
