#pragma once
// A small writer of one-line JSON documents (state dumps, event logs).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Quotes and escapes a string for JSON (control characters, quotes, backslashes; bytes that
// are not valid UTF-8 become U+FFFD so the output stays valid JSON).
std::string JsonQuote(std::string_view text);

// Builds JSON text in order. Commas are placed automatically.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Names the next value inside an object.
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(int64_t number);
    JsonWriter& Value(int number) { return Value(static_cast<int64_t>(number)); }
    // Finite numbers with up to 6 significant decimals; NaN and infinities become null.
    JsonWriter& Value(double number);
    JsonWriter& Value(bool flag);
    JsonWriter& Null();
    const std::string& Text() const { return out_; }

private:
    void Separate();
    std::string out_;
    std::vector<bool> first_;  // per open container: no value written yet
    bool afterKey_ = false;
};

}  // namespace rt
