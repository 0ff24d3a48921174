/*
 * Encodes forms as URL-encoded text and provides the client that fails its posts; PostForm only
 * queues the completion, and Poll runs it.
 */
#include "platform/sdk/web_client.h"

namespace rt {

namespace {

void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // Unsigned, so that the shift below gives an index of 0 to 15 for bytes above 0x7F too.
        // The text "a b&é" in UTF-8 becomes "a+b%26%C3%A9".
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                     u == '-' || u == '.' || u == '_' || u == '~';
        if (plain) {
            out += c;
        } else if (u == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
}

}  // namespace

std::string EncodeForm(const WebForm& form) {
    std::string out;
    for (const auto& [name, value] : form.fields) {
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

void OfflineWebClient::PostForm(const std::string&, const WebForm&, double, Done done) {
    failed_.push_back(std::move(done));
}

void OfflineWebClient::Poll() {
    // The list is moved out first, so a completion may post again; that post fails in the next
    // Poll.
    std::vector<Done> due = std::move(failed_);
    failed_.clear();
    WebResponse offline;
    offline.networkError = true;
    for (Done& done : due)
        if (done) done(offline);
}

}  // namespace rt
