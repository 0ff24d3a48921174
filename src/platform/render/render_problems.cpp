/*
 * Keeps one bit per problem kind in a 32-bit mask; the first report sets its bit and logs, and
 * repeats return early.
 */
#include "platform/render/render_problems.h"

namespace rt {

void RenderProblems::Report(RenderProblem problem, std::string_view line) {
    uint32_t bit = 1u << static_cast<uint32_t>(problem);
    if (reported_ & bit) return;
    reported_ |= bit;
    if (log_) log_(line);
}

bool RenderProblems::Reported(RenderProblem problem) const {
    return reported_ & (1u << static_cast<uint32_t>(problem));
}

}  // namespace rt
