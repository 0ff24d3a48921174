/*
 * Ties the engine, the draw list and the window together in one loop. Events are pumped before the
 * frame runs, so that they can count in the same turn. `now` is taken once a turn and serves
 * twice, as the end of the last frame's time and as the start of this one's budget.
 */
#include "platform/desktop/frame_loop.h"

#include <SDL.h>

#include "platform/desktop/ad_panel_view.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/frame/draw_list.h"

namespace rt {

void RunFrameLoop(Engine& engine, Window& window, DrawListBuilder& builder, GlRenderer& renderer,
                  AdPanelView& adPanels, const std::function<bool()>& stop,
                  const std::function<void()>& beforeFrame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    auto seconds = [frequency](Uint64 ticks) {
        return static_cast<double>(ticks) / static_cast<double>(frequency);
    };
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.QuitRequested() && !stop()) {
        if (window.PumpEvents(engine).closeRequested) break;
        if (beforeFrame) beforeFrame();
        Uint64 now = SDL_GetPerformanceCounter();
        engine.RunFrame(seconds(now - last));
        last = now;
        renderer.Render(builder.Build(), adPanels.Update());
        renderer.Present(window.DrawableWidth(), window.DrawableHeight());
        window.Swap();
        double left = 1.0 / engine.TargetFrameRate() - seconds(SDL_GetPerformanceCounter() - now);
        // At 60 frames a second a turn has 16.7 ms: after 10 ms of work 6.7 are left, and the cast
        // makes that a sleep of 6.
        if (!window.Vsync() && left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

}  // namespace rt
