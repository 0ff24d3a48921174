/*
 * Checks a camera's mapping between world and screen against hand-computed pixels, then checks the
 * reverse mappings against the forward one. Each test gets its camera from one helper that loads a
 * scene and fixes a portrait screen, so the expected numbers all rest on that size. Screen points
 * carry pixels in x and y, with y growing upwards, and the distance along the view in z.
 */
#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/render/camera.h"

namespace rt {
namespace {

class CameraTest : public ::testing::Test, public testing::EngineFixture {
protected:
    Camera& Make(bool ortho, Vector3 pos, Vector3 euler) {
        Scene& s = Load([&](Scene& s) {
            GameObject& o = s.CreateObject("Cam");
            o.SetLocalPose(pos, Quaternion::Euler(euler), Vector3::One());
            Camera& c = o.AddComponent<Camera>();
            c.orthographic = ortho;
            c.orthographicSize = 5;
            c.fieldOfView = 60;
        });
        // Every expected pixel depends on this size: the centre is (540, 960) and the top edge is
        // y = 1920.
        engine.SetScreenSize(1080, 1920);
        return *s.Find("Cam")->GetComponent<Camera>();
    }
};

TEST_F(CameraTest, OrthographicMapsTheViewHeightToTheScreenHeight) {
    Camera& cam = Make(true, {0, 0, -10}, {0, 0, 0});
    Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    // Depth is measured from the camera at z = -10, so the world origin is 10 away and z = 3 below
    // gives 13.
    EXPECT_NEAR(centre.z, 10, 1e-4);
    Vector3 top = cam.WorldToScreenPoint({0, 5, 3});
    EXPECT_NEAR(top.y, 1920, 1e-2);
    EXPECT_NEAR(top.z, 13, 1e-4);
    // Half the width is 5 * 1080 / 1920 world units.
    EXPECT_NEAR(cam.WorldToScreenPoint({5.0f * 1080 / 1920, 0, 0}).x, 1080, 1e-2);
}

TEST_F(CameraTest, PerspectiveProjectsByDistance) {
    Camera& cam = Make(false, {0, 0, 0}, {0, 0, 0});
    // The field of view of 60 degrees spans the full height, hence the tangent of 30.
    float half = std::tan(30 * Mathf::Deg2Rad);  // half height at distance 1
    Vector3 p = cam.WorldToScreenPoint({0, half * 4, 4});
    EXPECT_NEAR(p.x, 540, 1e-2);
    EXPECT_NEAR(p.y, 1920, 1e-1);
    EXPECT_NEAR(p.z, 4, 1e-4);
    // At distance 16 the half height is 16 * half, so 8 * half lies midway between centre and top:
    // 960 / 2 = 480 above the centre.
    EXPECT_NEAR(cam.WorldToScreenPoint({0, half * 8, 16}).y, 960 + 480, 1e-1);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForBothKinds) {
    for (bool ortho : {true, false}) {
        Camera& cam = Make(ortho, {40, 20, -8.3f}, {25, 0, 0});
        for (Vector3 w : {Vector3{40, 18, 0}, Vector3{38, 15, 4}, Vector3{43, 21, 2}}) {
            Vector3 s = cam.WorldToScreenPoint(w);
            // The depth in s.z picks the one point along the pixel's line that must come back.
            Vector3 back = cam.ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, w.x, 1e-3) << ortho;
            EXPECT_NEAR(back.y, w.y, 1e-3) << ortho;
            EXPECT_NEAR(back.z, w.z, 1e-3) << ortho;
        }
    }
}

TEST_F(CameraTest, RaysThroughAPixelHitThePointsDrawnThere) {
    for (bool ortho : {true, false}) {
        Camera& cam = Make(ortho, {0, 32, -27}, {40, 0, 0});
        Vector3 target{2, 5, 7.91f};
        Vector3 s = cam.WorldToScreenPoint(target);
        Ray ray = cam.ScreenPointToRay({s.x, s.y});
        Vector3 toTarget = target - ray.origin;
        // This is the distance to the point nearest the target only if the ray's direction has
        // unit length, so a direction of another length fails too.
        float along = Vector3::Dot(toTarget, ray.direction);
        EXPECT_LT((ray.GetPoint(along) - target).Magnitude(), 1e-3f) << ortho;
    }
}

}  // namespace
}  // namespace rt
