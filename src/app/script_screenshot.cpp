#include "app/script_screenshot.h"

#include <memory>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/art/sprite_atlas.h"
#include "app/publisher_assets.h"
#include "app/script_driver.h"
#include "platform/desktop/ad_panel_view.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/window.h"
#include "platform/frame/draw_list.h"

namespace app {

namespace {

// The window, the renderer and the draw list of the screenshots, made at the first one.
struct Camera {
    std::unique_ptr<rt::Window> window;
    std::unique_ptr<rt::DrawListBuilder> builder;
    std::unique_ptr<rt::GlRenderer> renderer;
    // The ad SDK's panels, drawn over the game as the window shows them.
    std::unique_ptr<rt::AdPanelView> adPanels;

    // Opens the hidden window and makes the renderer; an empty string, or why it failed.
    std::string Open(rt::Engine& engine, const art::SpriteAtlas& atlas) {
        if (renderer) return {};
        std::string reason;
        // The picture is drawn at the engine's screen size, whatever the window's size.
        window = rt::Window::Open({64, 64, true, "Food Truck"}, reason);
        if (!window) return "no display: " + reason;
        builder = std::make_unique<rt::DrawListBuilder>(engine);
        auto made = std::make_unique<rt::GlRenderer>(builder->Problems(), reason);
        if (!made->Ready()) return "no renderer: " + reason;
        made->Preload(atlas.Texture());
        renderer = std::move(made);
        adPanels = MakeAdPanels(engine, atlas);
        return {};
    }
};

}  // namespace

void AddScreenshotCommand(ScriptDriver& driver, rt::Engine& engine, const art::SpriteAtlas& atlas) {
    auto camera = std::make_shared<Camera>();
    driver.AddCommand(
        "screenshot", [camera, &engine, &atlas](const std::vector<std::string>& args) {
            if (args.size() != 1) return std::string("needs one file name");
            if (std::string error = camera->Open(engine, atlas); !error.empty()) return error;
            camera->renderer->Render(camera->builder->Build(), camera->adPanels->Update());
            if (std::string error; !rt::WriteScreenshot(*camera->renderer, args[0], &error))
                return "cannot write " + Clip(args[0]) + " (" + error + ")";
            return std::string();
        });
}

}  // namespace app
