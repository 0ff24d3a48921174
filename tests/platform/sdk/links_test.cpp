/*
 * Checks which addresses may leave the game and what happens to a request on its way out. A pure
 * check decides on the text of the address; the links object applies it first, then records the
 * accepted request and hands it to the opener, if one is set. Refusals are counted and logged
 * instead, and a failing opener is reported to the caller and in the log.
 */
#include "platform/sdk/links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "platform/scene/settings.h"

namespace rt {
namespace {

TEST(Links, OnlyPlainHttpAndHttpsAddressesAreAllowed) {
    // Schemes match in either letter case, and ports are accepted up to 65535. The row with the
    // embedded NUL passes its length, 16 (14 characters, the NUL and the x), because a plain
    // literal would end at the NUL and drop the very byte being tested.
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://ok.example.com/a?b=c", true},
        {"HTTP://X.COM", true},
        {"http://x.com", true},
        {"HtTpS://shop.example.com:8443/game/id42#top", true},
        {"https://a.com/path%20with%20escapes", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {" https://a.com", false},
        {"https://a.com\n", false},
        {"https://a.com/x y", false},
        {"https://a.com/\tx", false},
        {std::string("https://a.com/\0x", 16), false},
        {"https://a.com/\"><script>", false},
        {"https://a.com/`id`", false},
        {"https://a.com/\xC3\xA9", false},  // raw non-ASCII: must come percent-encoded
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example.com/", false},
        {"https://a.com:/", false},
        {"https://a.com:80a/", false},
        {"https://a.com:65535/", true},
        {"https://a.com:65536/", false},
        {"https://a.com:99999/", false},
        {"https://-a.com/", false},
        {"ftp://a.com/", false},
        {"httpx://a.com/", false},
        {"//a.com/", false},
        {"https:a.com", false},
        {"https://" + std::string(kMaxLinkLength - 14, 'a') + ".com/", true},
        {"https://" + std::string(kMaxLinkLength, 'a') + ".com/", false},
    };
    // The two generated rows sit around the length limit: 8 characters of scheme plus
    // kMaxLinkLength - 14 plus 5 for the ending make kMaxLinkLength - 1, which passes; the other
    // row is 13 over.
    for (const Case& c : cases)
        EXPECT_EQ(IsAllowedExternalLink(c.url), c.allowed) << '"' << c.url << '"';
}

// Notes every link it is asked to open and answers as told.
class OpenRecorder : public LinkOpener {
public:
    // The opener is given away to the links object, so the record lives in the test and is reached
    // by reference.
    OpenRecorder(std::vector<std::string>& opened, bool succeed)
        : opened_(opened), succeed_(succeed) {}
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return succeed_;
    }

private:
    std::vector<std::string>& opened_;
    bool succeed_;
};

TEST(Links, RefusedLinksLogOneSafeLineAndNeverReachTheOpener) {
    testing::EngineFixture fixture;
    Links& links = fixture.engine.GetLinks();
    std::vector<std::string> opened;
    links.SetOpener(std::make_unique<OpenRecorder>(opened, true));

    EXPECT_FALSE(links.OpenExternalLink("javascript:alert(1)"));
    EXPECT_FALSE(links.OpenExternalLink("https://a.com\nforged log line"));
    EXPECT_TRUE(links.OpenExternalLink("https://ok.example.com/a?b=c"));

    EXPECT_EQ(opened, (std::vector<std::string>{"https://ok.example.com/a?b=c"}));
    // Requests lists accepted links only; the two refused ones show up just in RefusedCount and
    // the log.
    EXPECT_EQ(links.Requests(), opened);
    EXPECT_EQ(links.RefusedCount(), 2);
    ASSERT_EQ(fixture.logLines.size(), 2u);
    EXPECT_NE(fixture.logLines[0].find("javascript:alert(1)"), std::string::npos);
    // The line break is shown escaped, so a link cannot forge a log line.
    EXPECT_EQ(fixture.logLines[1].find('\n'), std::string::npos);
    EXPECT_NE(fixture.logLines[1].find("\\x0A"), std::string::npos);
}

TEST(Links, HeadlessRecordsWithoutOpeningAndAFailedOpenIsReported) {
    testing::EngineFixture fixture;
    Links& links = fixture.engine.GetLinks();
    EXPECT_TRUE(links.OpenExternalLink("https://www.example.com/kestrel/social"));
    // With no opener set, an accepted link counts as a success and is still recorded.
    EXPECT_EQ(links.Requests().size(), 1u);
    EXPECT_TRUE(fixture.logLines.empty());

    std::vector<std::string> opened;
    links.SetOpener(std::make_unique<OpenRecorder>(opened, false));
    EXPECT_FALSE(links.OpenExternalLink("https://www.example.com/kestrel/videos"));
    EXPECT_EQ(opened.size(), 1u);
    // The request is recorded even though the opener failed, so both links are listed; the failure
    // adds the one log line.
    EXPECT_EQ(links.Requests().size(), 2u);
    EXPECT_EQ(fixture.logLines.size(), 1u);
}

}  // namespace
}  // namespace rt
