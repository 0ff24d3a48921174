#include "platform/scene/random.h"

#include <algorithm>

namespace rt {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::SetSeed(uint64_t seed) {
    for (uint64_t& s : s_)
        s = SplitMix(seed);
}

uint64_t Random::Next() {
    // xoshiro256**
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t Random::Below(uint64_t n) {
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t r;
    do
        r = Next();
    while (r >= limit);
    return r % n;
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    int64_t lo = a < b ? a : static_cast<int64_t>(b) + 1;
    int64_t count = a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b;
    return static_cast<int>(lo + static_cast<int64_t>(Below(static_cast<uint64_t>(count))));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reach both ends exactly.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) {
    // At a unit value of (or next to) 1 the sum can round one float step past b.
    return std::clamp(a + (b - a) * Value(), std::min(a, b), std::max(a, b));
}

}  // namespace rt
