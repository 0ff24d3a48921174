#pragma once
// A hidden window with a GL context, an engine and a renderer, for tests that look at pixels.
// Tests skip when no display or GL 3.3 context can be had.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/window.h"
#include "platform/engine_fixture.h"
#include "platform/frame/draw_list.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_generators.h"
#include "platform/render/mesh_renderer.h"

namespace rt::testing {

struct Rgba {
    int r, g, b, a;
};

class RenderTest : public ::testing::Test, public EngineFixture {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override {
        std::string reason;
        window = Window::Open({kWidth, kHeight, true, "render test"}, reason);
        if (!window) GTEST_SKIP() << reason;
        engine.SetScreenSize(kWidth, kHeight);
        builder = std::make_unique<DrawListBuilder>(engine);
        std::string error;
        renderer = std::make_unique<GlRenderer>(builder->Problems(), error);
        ASSERT_TRUE(renderer->Ready()) << error;
    }
    void TearDown() override {
        renderer.reset();
        builder.reset();
        window.reset();
    }

    // Draws the current scene and keeps its pixels.
    // With FOODTRUCK_RENDER_SHOTS set to a folder, the picture is also written there.
    void Draw() {
        renderer->Render(builder->Build());
        pixels = renderer->ReadPixels();
        if (const char* dir = std::getenv("FOODTRUCK_RENDER_SHOTS")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            WriteScreenshot(*renderer,
                            std::filesystem::path(dir) / (std::string(info->name()) + ".png"));
        }
    }
    // Pixel at (x, y) with the origin at the bottom-left, as the game counts.
    Rgba At(int x, int y) const {
        size_t i = (static_cast<size_t>(renderer->Height() - 1 - y) * renderer->Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Number of pixels for which `match` holds.
    template <class F>
    int Count(F match) const {
        int n = 0;
        for (int y = 0; y < renderer->Height(); ++y)
            for (int x = 0; x < renderer->Width(); ++x)
                n += match(At(x, y)) ? 1 : 0;
        return n;
    }

    // A camera looking along +z from z = -10 with the given background.
    static Camera& AddCamera(Scene& s, const Color& background, bool orthographic = true) {
        GameObject& o = s.CreateObject("Camera");
        o.SetLocalPosition({0, 0, -10});
        Camera& c = o.AddComponent<Camera>();
        c.orthographic = orthographic;
        c.orthographicSize = 3;
        c.backgroundColor = background;
        return c;
    }
    static MeshRenderer& AddBox(Scene& s, const std::string& name, Vector3 position, Vector3 size,
                                const Color& color, ShaderKind shader) {
        GameObject& o = s.CreateObject(name);
        o.SetLocalPosition(position);
        o.AddComponent<MeshFilter>().mesh = MakeBox(size);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.materials = {std::make_shared<Material>(color, shader)};
        return r;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<DrawListBuilder> builder;
    std::unique_ptr<GlRenderer> renderer;
    std::vector<uint8_t> pixels;
};

inline bool Near(Rgba p, int r, int g, int b, int tolerance = 8) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}

}  // namespace rt::testing
