#pragma once
// The seeded random generator of a run (one per engine, so that a headless run with a given
// seed is reproducible on every machine: no standard-library distributions are used).

#include <cstdint>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) { SetSeed(seed); }
    void SetSeed(uint64_t seed);

    // Integer in [a, b) for a < b; in (b, a] for a > b (so Range(-20, -26) gives -25..-20);
    // exactly a for a == b.
    int Range(int a, int b);
    // Float in [a, b] (either order).
    float Range(float a, float b);
    // Float in [0, 1].
    float Value();
    // Raw 64 random bits.
    uint64_t Next();

private:
    // Uniform integer in [0, n) without modulo bias.
    uint64_t Below(uint64_t n);
    uint64_t s_[4];
};

}  // namespace rt
