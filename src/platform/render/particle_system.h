#pragma once
// A small particle system: particles live in world space, are simulated in game time on the
// engine's clock and drawn as camera-facing quads. Random choices use the engine's generator,
// so a seeded run emits the same particles every time.

#include <vector>

#include "platform/scene/behaviour.h"

namespace rt {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

enum class ParticleShape {
    Cone,    // from the object's position, within coneAngle of the object's up axis
    Sphere,  // from inside a sphere of sphereRadius, moving outward
};

enum class ParticleStopAction {
    None,
    Destroy,  // the object destroys itself once stopped and its last particle died
};

// `count` particles at once when the playback reaches `time` seconds (each loop again).
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

class ParticleSystem : public Behaviour {
public:
    ~ParticleSystem() override;

    Color startColor = Color::White();
    // Edge length of a particle's quad in world units.
    float startSize = 0.3f;
    // Seconds a particle lives.
    float startLifetime = 1;
    // World units per second along the emission direction.
    float startSpeed = 2;
    // Multiplies the world gravity (0, -9.81, 0); negative values make particles rise.
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Cone;
    // Half-angle of the cone in degrees.
    float coneAngle = 25;
    float sphereRadius = 0.5f;
    // Particles emitted per second while playing.
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    // Seconds of one playback; a looping system starts over after it, others stop emitting.
    float duration = 1;
    bool looping = true;
    // Play each time the system is shown (hiding it stops it and removes its particles).
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::None;
    // Emission pauses while this many particles are alive.
    int maxParticles = 1000;

    // Starts (or restarts) the playback from time 0; live particles stay.
    void Play();
    // Stops emitting; live particles finish their lives, then the stop action runs.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // True from Play until the system has stopped emitting and its last particle died.
    bool IsPlaying() const { return playing_; }
    // Seconds into the current playback loop.
    float PlaybackTime() const { return time_; }
    // The live particles, in world space.
    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Age(float dt);
    void RunEmission(float dt);
    void Emit(int count);
    Vector3 RandomDirection();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the emission rate
    size_t nextBurst_ = 0;
};

}  // namespace rt
