#include "platform/desktop/window.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

#include "platform/desktop/gl_api.h"
#include "platform/engine.h"

namespace rt {

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void* GetProc(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

// Sanitizer builds keep the GL driver loaded until the process ends, so that the leak report
// can name the driver's own one-time allocations (scripts/lsan.supp lists them by library).
void PinDriverForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* library : {"libGLX_mesa.so.0", "swrast_dri.so", "libgallium_dri.so"})
        dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// Asks for a GL 3.3 core context with an 8-bit RGBA, 24-bit depth default framebuffer.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the GL driver gives each thread blocks of dynamic thread-local storage.
// AddressSanitizer's tracking of those blocks guesses a glibc 2.19 layout for any block whose
// address lies 16 bytes into a page (one malloc block in 256 here) and then reads a garbage
// range, which crashed the leak check at exit ("Tracer caught signal 11") about once in a few
// hundred windowed runs. Those blocks come from malloc on this glibc, so the leak check still
// reaches them through the thread's own pointers without the tracking.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& reason) {
    if (!HasDisplay()) {
        reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    // Our own SIGINT/SIGTERM handlers flush the store; SDL must not replace them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches are handled as touches; mouse events synthesised from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = std::string("cannot open the display: ") + SDL_GetError();
        return nullptr;
    }
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width, config.height, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const char* missing = context ? gl::LoadFunctions(GetProc) : nullptr;
    if (!window || !context || missing) {
        reason = !window    ? std::string("cannot create a window: ") + SDL_GetError()
                 : !context ? std::string("no OpenGL 3.3 core context: ") + SDL_GetError()
                            : std::string("the GL driver lacks ") + missing;
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    PinDriverForLeakReports();
    std::unique_ptr<Window> result(new Window(window, context));
    result->vsync_ = !config.hidden && SDL_GL_SetSwapInterval(1) == 0;
    if (!result->vsync_) SDL_GL_SetSwapInterval(0);
    return result;
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem out shuts SDL down, which also closes its D-Bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

WindowEvents Window::PumpEvents(Engine& engine) {
    WindowEvents out;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) out.closeRequested = true;
        if (event.type == SDL_WINDOWEVENT) {
            Uint8 what = event.window.event;
            bool away = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
            bool back = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
            if (away || back) engine.SetApplicationPaused(away);
            if (what == SDL_WINDOWEVENT_CLOSE) out.closeRequested = true;
        }
        HandlePointer(event, engine);
    }
    engine.SetScreenSize(DrawableWidth(), DrawableHeight());
    return out;
}

void Window::HandlePointer(const SDL_Event& event, Engine& engine) {
    const float drawableW = static_cast<float>(DrawableWidth());
    const float drawableH = static_cast<float>(DrawableHeight());
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Window units to drawable pixels, y flipped so that the origin is bottom-left.
    auto fromWindow = [&](int x, int y) {
        float sx = drawableW / static_cast<float>(windowW > 0 ? windowW : 1);
        float sy = drawableH / static_cast<float>(windowH > 0 ? windowH : 1);
        return Vector2{static_cast<float>(x) * sx, drawableH - static_cast<float>(y) * sy};
    };
    auto fromTouch = [&](float x, float y) { return Vector2{x * drawableW, (1 - y) * drawableH}; };
    Input& input = engine.GetInput();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.QueuePress(fromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                input.QueueRelease(fromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.QueueMove(fromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (finger_ < 0) {
                finger_ = static_cast<long long>(event.tfinger.fingerId);
                input.QueuePress(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(event.tfinger.fingerId) == finger_)
                input.QueueMove(fromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(event.tfinger.fingerId) == finger_) {
                finger_ = -1;
                input.QueueRelease(fromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;
    }
}

}  // namespace rt
