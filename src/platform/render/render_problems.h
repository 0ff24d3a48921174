#pragma once
// Logs each kind of drawing problem once (a missing mesh, an invalid texture...), so that a bad
// object in the scene says what is wrong without flooding the log every frame.

#include <cstdint>
#include <functional>
#include <string_view>

namespace rt {

enum class RenderProblem : uint32_t {
    MissingMesh,
    InvalidMesh,
    MissingMaterial,
    NonFiniteTransform,
    MissingSprite,
    MissingTexture,
    InvalidTexture,
    MissingFont,
    Count,
};

class RenderProblems {
public:
    explicit RenderProblems(std::function<void(std::string_view)> log) : log_(std::move(log)) {}

    // Logs `line` the first time `problem` is reported; later reports of it are silent.
    void Report(RenderProblem problem, std::string_view line);
    // True once `problem` has been reported.
    bool Reported(RenderProblem problem) const;

private:
    std::function<void(std::string_view)> log_;
    uint32_t reported_ = 0;
};

}  // namespace rt
