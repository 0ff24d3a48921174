#pragma once
// The desktop's frame loop: frames on the real clock, paced to the engine's target rate.

#include <functional>

namespace rt {

class AdPanelView;
class DrawListBuilder;
class Engine;
class GlRenderer;
class Window;

// Runs frames until the window is closed, the engine asks to quit or `stop` returns true
// (checked before each frame). Each turn pumps the window's events, calls `beforeFrame` (when
// set: e.g. a bot player queuing its pointer events), runs a frame of the real time since the
// last one, draws it with the ad SDK's panels over it and shows it; without vsync it then
// sleeps away what is left of the frame at the engine's target frame rate.
void RunFrameLoop(Engine& engine, Window& window, DrawListBuilder& builder, GlRenderer& renderer,
                  AdPanelView& adPanels, const std::function<bool()>& stop,
                  const std::function<void()>& beforeFrame = {});

}  // namespace rt
