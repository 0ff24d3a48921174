/*
 * Checks the text a form is encoded to and the timing of answers from a client that has no
 * network.
 */
#include "platform/sdk/web_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

TEST(WebFormTest, FieldsAreUrlEncodedInOrderAsUtf8Bytes) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        std::string encoded;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"cc", "US"}, {"platform", "unknown"}}, "cc=US&platform=unknown"},
        {{{"name", "a b+c"}}, "name=a+b%2Bc"},
        {{{"k", "x&y=z"}}, "k=x%26y%3Dz"},
        {{{"deeplink_content", ""}}, "deeplink_content="},
        {{{"safe", "A-z_0.9~"}}, "safe=A-z_0.9~"},
        {{{"city", "K\xC3\xB6ln"}}, "city=K%C3%B6ln"},
        {{{"line", "a\r\nb"}}, "line=a%0D%0Ab"},
    };
    // A space becomes a plus sign, so a literal plus has to become %2B to stay distinct. Encoding
    // goes byte by byte: the two UTF-8 bytes of the accented letter give %C3%B6.
    for (const Case& c : cases) {
        WebForm form;
        for (const auto& [name, value] : c.fields)
            form.AddField(name, value);
        EXPECT_EQ(EncodeForm(form), c.encoded);
    }
}

TEST(WebFormTest, WithoutANetworkEveryPostFailsAtTheNextPollNeverInsideTheCall) {
    OfflineWebClient client;
    std::vector<WebResponse> answers;
    client.PostForm("http://localhost:3000/client/access", WebForm{}, 10,
                    [&](const WebResponse& r) { answers.push_back(r); });
    // The callback must not run inside PostForm, so a caller can finish its own bookkeeping before
    // the answer arrives.
    EXPECT_TRUE(answers.empty());
    client.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].networkError);
    EXPECT_FALSE(answers[0].httpError);
    EXPECT_EQ(answers[0].responseCode, 0);
    // A second poll proves the request was dropped once answered.
    client.Poll();
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace rt
