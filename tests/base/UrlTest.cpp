#include "base/Url.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(UrlTest, TheHostIsWhatStandsBetweenUserAndPortOfAUrlWithAScheme) {
    const std::pair<const char*, std::optional<std::string>> rows[] = {
        {"https://Docs.Example.com/guide?a@b#c", "Docs.Example.com"},
        {"https://example.com", "example.com"},
        {"https://example.com?q=1", "example.com"},
        {"HTTP+x.1-2://example.com#f", "example.com"},
        {"ftp://anna:secret@example.com:2121/x", "example.com"},
        {"https://a@b@example.com/", "example.com"},
        {"https://example.com:/", "example.com"},
        {"http://[2001:db8::1]:80/", "2001:db8::1"},
        {"http://[::1]", "::1"},
        {"https://b%C3%BCcher.example", "bücher.example"},
        {"https://bücher.example/", "bücher.example"},
        {"file:///home/anna/x", std::nullopt},
        {"https://", std::nullopt},
        {"https://:80/", std::nullopt},
        {"example.com/guide", std::nullopt},
        {"//example.com/guide", std::nullopt},
        {"mailto:anna@example.com", std::nullopt},
        {"1http://example.com", std::nullopt},
        {"://example.com", std::nullopt},
        {"https://exa mple.com", std::nullopt},
        {"https://example.com:8o/", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"http://[::1]x/", std::nullopt},
        {"https://a%4/", std::nullopt},
        {"https://a%zz/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : rows)
        EXPECT_EQ(urlHost(url), expected) << url;
}

TEST(UrlTest, PartsAreSchemeHostAndPathOfWhatHasAScheme) {
    const std::pair<const char*, std::optional<UrlParts>> rows[] = {
        {"https://anna@Docs.Example.com:80/a%20b/c?x=[1]#f", UrlParts{"https", "Docs.Example.com", "/a b/c"}},
        {"HTTPS://example.com", UrlParts{"HTTPS", "example.com", ""}},
        {"https://example.com?a/b", UrlParts{"https", "example.com", ""}},
        {"file:///home/anna/%E6%96%87%20文.txt", UrlParts{"file", "", "/home/anna/文 文.txt"}},
        {"file:/tmp/x", UrlParts{"file", "", "/tmp/x"}},
        {"file://host/tmp/a//b", UrlParts{"file", "host", "/tmp/a//b"}},
        {"mailto:anna@example.com", UrlParts{"mailto", "", "anna@example.com"}},
        {"about:", UrlParts{"about", "", ""}},
        {"https://:80/x", UrlParts{"https", "", "/x"}},
        {"example.com/guide:1", std::nullopt},
        {"/home/anna/x", std::nullopt},
        {"1a:b", std::nullopt},
        {":b", std::nullopt},
        {"Draft: two words", std::nullopt},
        {"file:///tmp/100%", std::nullopt},
        {"https://exa mple.com/", std::nullopt},
        {"https://example.com:8o/x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, expected] : rows)
        EXPECT_EQ(urlParts(url), expected) << url;
}

}  // namespace
}  // namespace quorvane
