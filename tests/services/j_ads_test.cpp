// JAds: the forms the rest of the system expects of the build's values, and
// the run's server override.
#include "services/config/j_ads.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/common/driver_session.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using JAdsTest = testing::RuntimeTest;

bool AllOf(const std::string& text, int (*is)(int)) {
  // The bytes are taken as unsigned because the <cctype> functions have undefined behaviour for
  // negative values, which a plain char can hold.
  for (unsigned char c : text)
    if (!is(c)) return false;
  // Empty text fails, otherwise an identifier that came back blank would pass the check without a
  // character being looked at.
  return !text.empty();
}

// No override has been set here, so the addresses come back with their built-in scheme and host.
TEST_F(JAdsTest, ServerAddressesAreOnTheReservedHostWithTheirFixedPaths) {
  EXPECT_EQ(JAds::imagePathUrl(ServerOverride()),
            "https://sandpiper.example/mobilegames/datagames/imgads/");
  EXPECT_EQ(JAds::xmlUrlAndroid(ServerOverride()),
            "https://sandpiper.example/mobilegames/datagames/selectgamecontrollerv2.php");
  // A search with rfind from position 0 can match just at the start, so this is a prefix test. The
  // pages may change their paths without breaking it, while the two addresses above are compared
  // whole.
  for (const std::string& page :
       {JAds::termsOfUseUrl(ServerOverride()), JAds::privacyPolicyUrl(ServerOverride())})
    EXPECT_EQ(page.rfind("https://sandpiper.example/", 0), 0u) << page;
}

// Apart from the app id, the values are checked by length, character set or prefix, so one can be
// exchanged for another of the same form without touching this test.
TEST_F(JAdsTest, IdentifiersHaveTheFormsTheirReadersExpect) {
  EXPECT_EQ(JAds::appId(), "sandpiperbistro");
  EXPECT_EQ(JAds::vistaAndroidId().size(), 7u);
  EXPECT_TRUE(AllOf(JAds::vistaAndroidId(), isdigit));
  const std::string key = JAds::meridianID();
  EXPECT_EQ(key.size(), 86u);
  // The loop names the offending character; together with the length above it pins 86 letters,
  // digits or hyphens.
  for (unsigned char c : key) EXPECT_TRUE(std::isalnum(c) || c == '-') << c;
  EXPECT_EQ(JAds::atlasLeaderBoardAndroidID().size(), 18u);
  for (const std::string& id : JAds::atlasAchievementIDs()) EXPECT_EQ(id.size(), 18u) << id;
  EXPECT_EQ(JAds::moreGameUrlAndroid().rfind("market://", 0), 0u);
  for (const std::string& page : {JAds::youTubeSubUrl(), JAds::facebookPage()})
    EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
}

TEST_F(JAdsTest, TheServerOverrideReplacesSchemeAndHostOfEveryServerAddress) {
  // The accessors take the override as an argument, so the new base shows in the next call with
  // nothing to reload.
  SetServerOverride("http://127.0.0.1:8080");
  EXPECT_EQ(JAds::imagePathUrl(ServerOverride()),
            "http://127.0.0.1:8080/mobilegames/datagames/imgads/");
  EXPECT_EQ(JAds::xmlUrlAndroid(ServerOverride()),
            "http://127.0.0.1:8080/mobilegames/datagames/selectgamecontrollerv2.php");
  for (const std::string& page :
       {JAds::termsOfUseUrl(ServerOverride()), JAds::privacyPolicyUrl(ServerOverride())})
    EXPECT_EQ(page.rfind("http://127.0.0.1:8080/", 0), 0u) << page;
  // Store and outside pages are not the maker's server.
  EXPECT_EQ(JAds::facebookPage(), "https://social.sandpiper.example/sandpiperbistro");
  // An empty override means none: the next read is back on the built-in host, which shows that
  // setting one does not alter the stored addresses.
  SetServerOverride("");
  EXPECT_EQ(JAds::imagePathUrl(ServerOverride()),
            "https://sandpiper.example/mobilegames/datagames/imgads/");
}

TEST(JAdsServerBase, ReplacesOnlyTheSchemeAndHost) {
  const struct {
    const char* address;
    const char* base;
    const char* expected;
  } cases[] = {
      {"https://sandpiper.example/a/b.php", "http://127.0.0.1:8080",
       "http://127.0.0.1:8080/a/b.php"},
      {"https://sandpiper.example/a/", "http://localhost:9/", "http://localhost:9/a/"},
      {"https://sandpiper.example/a/", "http://localhost:9/ignored/path", "http://localhost:9/a/"},
      {"https://sandpiper.example", "http://localhost:9", "http://localhost:9"},
      {"https://sandpiper.example/a?x=1", "https://mirror.test", "https://mirror.test/a?x=1"},
      {"https://sandpiper.example/a/", "", "https://sandpiper.example/a/"},
      {"https://sandpiper.example/a/", "not an address", "https://sandpiper.example/a/"},
      {"https://sandpiper.example/a/", "http://", "https://sandpiper.example/a/"},
      {"relative/path", "http://localhost:9", "relative/path"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JAds::WithServerBase(c.address, c.base), c.expected) << c.address << " " << c.base;
}

TEST(JAdsDriver, TheServerCommandPointsTheRunAtAnotherServer) {
  testing::DriverSession s;
  // The driver's command changes the same override that ServerOverride() reads in this process, so
  // its effect can be checked without going through the driver again.
  s.Run("server http://127.0.0.1:8123");
  EXPECT_EQ(JAds::xmlUrlAndroid(ServerOverride()),
            "http://127.0.0.1:8123/mobilegames/datagames/selectgamecontrollerv2.php");
  const auto answers = s.Run("server ftp://127.0.0.1");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].contains("error"));
  // The refused ftp address must not clear or replace the earlier one: port 8123 is still in force
  // after the error.
  EXPECT_EQ(JAds::imagePathUrl(ServerOverride()),
            "http://127.0.0.1:8123/mobilegames/datagames/imgads/");
}

}  // namespace
}  // namespace sp
