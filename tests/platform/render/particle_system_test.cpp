/*
 * Runs particle systems inside a small engine scene, frame by frame, and checks how many particles
 * live, where they are and whether the system still plays. Each test configures a system while its
 * scene loads, then advances time and reads the particles back. The counts depend on frames of
 * 1/60 s, so 30 frames are half a second. The last test builds engines of its own to compare runs
 * by random seed.
 */
#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/render/particle_system.h"

namespace rt {
namespace {

class ParticleSystemTest : public ::testing::Test, public testing::EngineFixture {
protected:
    // The returned system belongs to the scene, so the reference is good only while the object
    // exists.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setUp) {
        Scene& s = Load([&](Scene& scene) {
            GameObject& o = scene.CreateObject("Puff");
            // Away from the origin, so that a test can tell world positions from local ones.
            o.SetLocalPosition({1, 2, 3});
            ParticleSystem& p = o.AddComponent<ParticleSystem>();
            // Set before setUp runs: a test gets no steady emission unless it asks for it, and its
            // burst counts stay exact.
            p.emissionRate = 0;
            setUp(p);
        });
        return *s.Find("Puff")->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndTheParticlesDieAfterTheirLifetime) {
    ParticleSystem& p = Make([](ParticleSystem& p) {
        p.bursts = {{0, 12}, {0.5f, 3}};
        p.startLifetime = 1;
        p.startSpeed = 2;
        p.coneAngle = 30;
        p.duration = 5;
        p.looping = false;
    });
    Frames(1);
    ASSERT_EQ(p.Particles().size(), 12u);
    for (const Particle& q : p.Particles()) {
        // Within the cone around the object's up axis, at the start speed.
        EXPECT_NEAR(q.velocity.Magnitude(), 2, 1e-4);
        // Velocity y divided by the speed of 2 is the cosine of the angle to the up axis, so it
        // must be at least cos(30 degrees) = 0.866.
        EXPECT_GE(q.velocity.y / 2, std::cos(30 * Mathf::Deg2Rad) - 1e-5);
    }
    Frames(30);  // 0.52 s: the second burst
    EXPECT_EQ(p.Particles().size(), 15u);
    Frames(31);  // 1.03 s: the first burst has died
    EXPECT_EQ(p.Particles().size(), 3u);
    // All emission is over, but the duration of 5 s is not.
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(ParticleSystemTest, TheEmissionRateEmitsThatManyPerSecondAndLoopsReplayBursts) {
    ParticleSystem& p = Make([](ParticleSystem& p) {
        p.emissionRate = 30;
        p.bursts = {{0.25f, 5}};
        p.duration = 1;
        // Longer than the two seconds simulated, so no particle dies and the count equals the
        // number emitted.
        p.startLifetime = 10;
    });
    Frames(120);  // two loops
    EXPECT_NEAR(static_cast<int>(p.Particles().size()), 2 * 30 + 2 * 5, 1);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInWorldSpace) {
    ParticleSystem& p = Make([](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.startSpeed = 0;
        p.gravityModifier = 1;
        p.looping = false;
    });
    Frames(31);  // emitted in the first frame, then 0.5 s of fall
    ASSERT_EQ(p.Particles().size(), 1u);
    EXPECT_NEAR(p.Particles()[0].velocity.y, -9.81f * 0.5f, 1e-3);
    // Half a second of fall covers about 0.5 * 9.81 * 0.25 = 1.23, from y = 2 down to roughly
    // 0.77.
    EXPECT_LT(p.Particles()[0].position.y, 2 - 1.0f);
    EXPECT_NEAR(p.Particles()[0].position.x, 1, 1e-5);
}

TEST_F(ParticleSystemTest, TheDestroyStopActionRemovesTheObjectOnceTheLastParticleDied) {
    ParticleSystem& p = Make([](ParticleSystem& p) {
        p.bursts = {{0, 4}};
        p.duration = 0.2f;
        p.looping = false;
        p.startLifetime = 0.5f;
        p.stopAction = ParticleStopAction::Destroy;
    });
    // At 0.33 s the duration of 0.2 s is over but the particles live until 0.5 s, so the object
    // has to stay.
    Frames(20);
    ASSERT_NE(engine.ActiveScene().Find("Puff"), nullptr);
    EXPECT_TRUE(p.IsPlaying());
    Frames(15);  // past 0.5 s: the last particle died
    // From here on p refers to a destroyed component; only the scene lookup may be used.
    EXPECT_EQ(engine.ActiveScene().Find("Puff"), nullptr);
}

TEST_F(ParticleSystemTest, StopEndsEmissionClearRemovesParticlesAndPlayOnAwakeCanBeOff) {
    ParticleSystem& idle = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.emissionRate = 60;
    });
    Frames(10);
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_TRUE(idle.Particles().empty());
    idle.Play();
    // About ten particles at 60 per second; the check asks for more than five and leaves the exact
    // start open.
    Frames(10);
    EXPECT_GT(idle.Particles().size(), 5u);
    idle.Stop();
    // Taken after Stop; the count may still fall as particles die, hence "at most" below.
    size_t alive = idle.Particles().size();
    Frames(2);
    EXPECT_LE(idle.Particles().size(), alive) << "no new particles after Stop";
    idle.Clear();
    EXPECT_TRUE(idle.Particles().empty());
    Frames(1);
    EXPECT_FALSE(idle.IsPlaying());
}

TEST_F(ParticleSystemTest, HidingStopsAndClearsAndShowingPlaysAgain) {
    ParticleSystem& p = Make([](ParticleSystem& p) {
        p.bursts = {{0, 5}};
        p.looping = false;
        p.startLifetime = 3;
    });
    Frames(1);
    EXPECT_EQ(p.Particles().size(), 5u);
    p.Object().SetActive(false);
    // Checked with no frame in between: hiding has to take effect at once.
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.Particles().empty());
    p.Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(p.Particles().size(), 5u);  // the one-shot burst again
}

TEST_F(ParticleSystemTest, TheSameSeedEmitsTheSameParticles) {
    auto positions = [](uint64_t seed) {
        // A separate engine per call, so no random state carries over from one run to the next.
        testing::EngineFixture run;
        // Seeded before the scene loads, so that numbers drawn during loading also follow the
        // seed.
        run.engine.GetRandom().SetSeed(seed);
        Scene& s = run.Load([](Scene& scene) {
            ParticleSystem& p = scene.CreateObject("P").AddComponent<ParticleSystem>();
            p.shape = ParticleShape::Sphere;
            p.sphereRadius = 2;
            p.bursts = {{0, 5}};
        });
        run.Frames(3);
        // Positions are copied out because the engine and its particles end with this call.
        std::vector<Vector3> out;
        for (const Particle& q : s.Find("P")->GetComponent<ParticleSystem>()->Particles())
            out.push_back(q.position);
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));
}

}  // namespace
}  // namespace rt
