#pragma once
// The desktop window: an SDL2 window with an OpenGL 3.3 core context, HiDPI-aware (the game
// sees the drawable size in pixels), feeding mouse and touch into the engine's pointer input.

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace rt {

class Engine;

struct WindowConfig {
    // Size in window units (the drawable may have more pixels on HiDPI screens).
    int width = 540;
    int height = 960;
    // A hidden window still has a working context: screenshots and tests draw offscreen.
    bool hidden = false;
    std::string title = "Food Truck";
};

// What happened to the window since the last PumpEvents.
struct WindowEvents {
    bool closeRequested = false;
};

class Window {
public:
    // Opens the window and makes its context current with the GL functions loaded. Returns
    // null with a one-line `reason` when there is no display or no GL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& reason);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawable in pixels (what the game and the renderer use).
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Handles the pending events: pointer events go to the engine's input (pixels of the
    // drawable, origin bottom-left; the first finger is the primary pointer), losing the focus
    // or being minimised pauses the application and getting it back resumes it
    // (Engine::SetApplicationPaused), and the engine's screen size follows the drawable.
    // Called once per frame before it runs.
    WindowEvents PumpEvents(Engine& engine);
    // Shows the frame; waits for the display's refresh when vsync is on.
    void Swap();
    // True when swaps wait for the display's refresh.
    bool Vsync() const { return vsync_; }

private:
    Window(SDL_Window* window, void* context);
    void HandlePointer(const SDL_Event& event, Engine& engine);

    SDL_Window* window_;
    void* context_;
    bool vsync_ = false;
    long long finger_ = -1;  // the touch that acts as the pointer, -1 when none is down
};

}  // namespace rt
