#include "capture/AccessibilityBrowserURLParser.h"

#include "platform/simulated/SimulatedAccessibility.h"
#include "platform/simulated/SimulatedRunningApplications.h"
#include "support/Matching.h"
#include "support/RecordingConsole.h"

#include <fmt/format.h>

namespace quorvane {
namespace {

namespace Name = platform::AccessibleName;

constexpr const char* nothingFound = "AccessibilityBrowserURLParser: 未能从AX获取到URL";

class AccessibilityBrowserURLParserTest : public testing::Test {
protected:
    AccessibilityBrowserURLParserTest() {
        applications.setFrontmost(browser);
        accessibility.setApplication(7, "application");
        accessibility.setElement("application", Name::focusedWindow, "window");
    }

    /// A chain of elements below the window, the deepest of which is a page with a URL.
    void nestPage(int depth) {
        std::string above = "window";
        for (int i = 1; i <= depth; ++i) {
            const auto below = fmt::format("level {}", i);
            accessibility.setChildren(above, {below});
            above = below;
        }
        accessibility.setText(above, Name::role, "AXWebArea");
        accessibility.setText(above, Name::url, "https://page.example/");
    }

    const platform::RunningApplication browser{.processIdentifier = 7, .bundleIdentifier = "org.example.browser"};
    platform::SimulatedRunningApplications applications;
    platform::SimulatedAccessibility accessibility;
    RecordingConsole console;
    AccessibilityBrowserURLParser parser{accessibility, applications, console};
};

TEST_F(AccessibilityBrowserURLParserTest, AsksNothingWithoutTrustOrOfAnotherApplication) {
    accessibility.setTrusted(false);
    EXPECT_EQ(parser.getURL("org.example.browser"), std::nullopt);
    accessibility.setTrusted(true);
    EXPECT_EQ(parser.getURL("org.example.Browser"), std::nullopt);
    EXPECT_EQ(parser.getURL("org.example.other", browser), std::nullopt);
    EXPECT_THAT(accessibility.asked(), IsEmpty());
    EXPECT_EQ(parser.getURL("org.example.browser", platform::RunningApplication{8, "org.example.browser", {}, {}}),
              std::nullopt);
    EXPECT_THAT(console.lines(), ElementsAre("AccessibilityBrowserURLParser: 辅助功能权限未授权，无法解析URL",
                                             "AccessibilityBrowserURLParser: 前台应用已变更或不可用",
                                             "AccessibilityBrowserURLParser: 前台应用已变更或不可用",
                                             "AccessibilityBrowserURLParser: 无法定位前台窗口"));
}

TEST_F(AccessibilityBrowserURLParserTest, AnEndlessTreeCostsAtMostSoManyElementsAndNoneOnceTrackingEnds) {
    accessibility.setChildren("window", std::vector<std::string>(10, "window"));
    std::stop_source end;
    AccessibilityBrowserURLParser ending(accessibility, applications, console, end.get_token());
    EXPECT_EQ(ending.getURL("org.example.browser"), std::nullopt);
    EXPECT_GT(accessibility.asked().size(), 1000U);
    EXPECT_LT(accessibility.asked().size(), 5000U);  // each element is asked for its role and its children
    const auto before = accessibility.asked().size();
    end.request_stop();
    EXPECT_EQ(ending.getURL("org.example.browser"), std::nullopt);
    EXPECT_LT(accessibility.asked().size() - before, 10U);
}

TEST_F(AccessibilityBrowserURLParserTest, TheFirstOfThreeAttributesGivesTheURL) {
    accessibility.setText("window", Name::value, "www.value.example/x");
    EXPECT_EQ(parser.getURL("org.example.browser"), "https://www.value.example/x");
    accessibility.setText("window", Name::document, "file:///home/anna/a%20b.html", true);
    EXPECT_EQ(parser.getURL("org.example.browser"), "file:///home/anna/a%20b.html");
    accessibility.setText("window", Name::url, " https://url.example/?secret\n", true);
    EXPECT_EQ(parser.getURL("org.example.browser"), "https://url.example/?secret");
    // An empty one is a value all the same, and the end of the search.
    accessibility.setText("window", Name::url, " ");
    EXPECT_EQ(parser.getURL("org.example.browser"), std::nullopt);
    EXPECT_THAT(console.lines(), ElementsAre("AccessibilityBrowserURLParser: 通过AXValue获取URL: <redacted>",
                                             "AccessibilityBrowserURLParser: 通过AXDocument获取URL: file:<redacted>",
                                             "AccessibilityBrowserURLParser: 通过AXURL获取URL: <redacted>",
                                             "AccessibilityBrowserURLParser: 通过AXURL获取URL: <redacted>"));
    const auto& asked = accessibility.asked();
    EXPECT_THAT((std::vector(asked.begin(), asked.begin() + 4)),
                ElementsAre("application AXFocusedWindow", "window AXURL", "window AXDocument", "window AXValue"));
}

TEST_F(AccessibilityBrowserURLParserTest, FindsAPageUpToTheSixthLevelBelowTheWindowAndDoesNotLookDeeper) {
    nestPage(7);
    EXPECT_EQ(parser.getURL("org.example.browser"), std::nullopt);
    EXPECT_THAT(accessibility.asked(), Contains("level 6 AXChildren"));
    EXPECT_THAT(accessibility.asked(), Not(Contains(StartsWith("level 7"))));
    nestPage(6);
    EXPECT_EQ(parser.getURL("org.example.browser"), "https://page.example/");
    EXPECT_THAT(console.lines(),
                ElementsAre(nothingFound, "AccessibilityBrowserURLParser: 通过AXURL获取URL: https://page.example/..."));
}

TEST_F(AccessibilityBrowserURLParserTest, ThePageIsTheFirstInDepthFirstOrderAndTheOnlyOneAsked) {
    accessibility.setChildren("window", {"bar", "frame", "other page"});
    accessibility.setChildren("frame", {"button", "page"});
    for (const char* page : {"page", "other page"})
        accessibility.setText(page, Name::role, "AXWebArea");
    accessibility.setText("other page", Name::url, "https://other.example/");
    EXPECT_EQ(parser.getURL("org.example.browser"), std::nullopt);
    EXPECT_THAT(accessibility.asked(), Contains("page AXURL"));
    EXPECT_THAT(accessibility.asked(), Not(Contains(StartsWith("other page"))));
}

TEST_F(AccessibilityBrowserURLParserTest, TakesAURLFromAmongTheWordsOfTheTitle) {
    const std::pair<std::string, std::optional<std::string>> rows[] = {
        {"Guide (https://docs.example/a?b) - Browser", "https://docs.example/a?b)"},
        {"HTTP://Docs.Example 读", "HTTP://Docs.Example"},
        {"ftp://a.example/x and http://b.example/", "http://b.example/"},
        {"gopher://a.example file:///tmp/x", "file:///tmp/x"},
        {"see view-source+x.1://a.example/y now", "view-source+x.1://a.example/y"},
        {"1x://a.example", "1x://a.example"},
        {"www.example.com - Browser", std::nullopt},
        {"mailto:anna@example.com", std::nullopt},
        {"https:// only", std::nullopt},
        {"", std::nullopt},
        {std::string(1'000'000, 'a'), std::nullopt},  // in no time
    };
    for (const auto& [title, expected] : rows) {
        accessibility.setText("window", Name::title, title);
        EXPECT_EQ(parser.getURL("org.example.browser"), expected) << title.substr(0, 50);
    }
    EXPECT_EQ(console.lines().front(), "AccessibilityBrowserURLParser: 通过窗口标题解析URL: https://docs.example/...");
    EXPECT_EQ(console.lines().back(), nothingFound);
}

TEST_F(AccessibilityBrowserURLParserTest, TheTitleOfAPrivateWindowIsNoAddress) {
    applications.setFrontmost(platform::RunningApplication{7, "org.mozilla.firefox", {}, {}});
    accessibility.setText("window", Name::title, "https://secret.example/ — Mozilla Firefox Private Browsing");
    EXPECT_EQ(parser.getURL("org.mozilla.firefox"), std::nullopt);
    EXPECT_THAT(console.lines(), ElementsAre(nothingFound));
}

TEST_F(AccessibilityBrowserURLParserTest, NormalizedTextHasNoBlanksAroundItAndASchemeAfterWww) {
    const std::pair<const char*, std::optional<std::string>> rows[] = {
        {"\t https://a.example/x?y#z \r\n", "https://a.example/x?y#z"},
        {" www.a.example/x?u=https://b.example", "https://www.a.example/x?u=https://b.example"},
        {"www.a.example:8080", "www.a.example:8080"},
        {"WWW.a.example", "WWW.a.example"},
        {"search for this", "search for this"},
        {" \n", std::nullopt}};
    for (const auto& [url, expected] : rows)
        EXPECT_EQ(AccessibilityBrowserURLParser::normalized(url), expected) << url;
}

TEST_F(AccessibilityBrowserURLParserTest, TheLogShowsTheOutlineOfAURLOnly) {
    const std::pair<const char*, const char*> rows[] = {
        {"https://anna:secret@docs.example:8080/private?q=1#f", "https://docs.example/..."},
        {"https://docs.example?q=private", "https://docs.example"},
        {"https://docs.example#private", "https://docs.example"},
        {"file:///home/anna/private.txt", "file:<redacted>"},
        {"mailto:anna@example.com", "mailto:<redacted>"},
        {"www.docs.example/private", "<redacted>"},
        {"private words: more", "<redacted>"},
        {"https://a%0AAppLogger: forged/", "<redacted>"},
        {"https://a%0Aforged/", "<redacted>"},
        {"", "<redacted>"}};
    for (const auto& [url, expected] : rows)
        EXPECT_EQ(AccessibilityBrowserURLParser::sanitizeForLog(url), expected) << url;
}

}  // namespace
}  // namespace quorvane
