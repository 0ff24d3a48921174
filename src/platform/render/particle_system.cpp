/*
 * Moves particles and decides when new ones are born. Update ages the live ones before RunEmission
 * adds more, so a newborn is drawn at its birth position and first moves a frame later. Two flags
 * carry the state: emitting_ ends with Stop or the last loop, while playing_ stays set until the
 * list is empty too, and only then does the stop action run. Play must come first, since Update
 * returns at once without it.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace rt {

namespace {
const Vector3 kGravity{0, -9.81f, 0};
// A zero duration would loop forever within one frame; one frame at 100 fps is the floor.
constexpr float kMinDuration = 0.01f;
}  // namespace

ParticleSystem::~ParticleSystem() {
    RenderRegistry::Leave(GetEngine().Renderables().particleSystems, this);
}

void ParticleSystem::OnAttach() {
    GetEngine().Renderables().particleSystems.push_back(this);
}

void ParticleSystem::OnEnable() {
    // Like mainstream engines, "on awake" means each time the system is shown: an effect
    // object that is hidden and shown again plays again.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect leaves nothing behind to reappear with it later.
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    // RunEmission walks the bursts with one forward cursor, so they must ascend in time. Bursts
    // added during playback are not sorted until the next Play.
    std::stable_sort(
        bursts.begin(), bursts.end(),
        [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    playing_ = emitting_ = true;
    time_ = rateCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    float dt = GetEngine().GetTime().DeltaTime();
    Age(dt);
    RunEmission(dt);
    if (emitting_ || !particles_.empty()) return;
    // Cleared before the stop action, so the action runs once per playback.
    playing_ = false;
    if (stopAction == ParticleStopAction::Destroy) Object().GetScene().Destroy(Object());
}

void ParticleSystem::Age(float dt) {
    const Vector3 pull = kGravity * (gravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::RunEmission(float dt) {
    const float loop = std::max(duration, kMinDuration);
    while (emitting_) {
        // A frame is cut at the loop's end. With duration 1, time_ 0.9 and dt 0.25, the first pass
        // covers 0.1 and wraps, and the second covers 0.15 from time 0. Without looping the
        // remainder is dropped.
        float step = std::min(dt, loop - time_);
        float end = time_ + step;
        int due = 0;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < end + 1e-6f)
            due += std::max(bursts[nextBurst_++].count, 0);
        // At rate 10 and steps of 0.016 the carry grows by 0.16; the seventh step reaches 1.12,
        // emits one particle and keeps 0.12.
        rateCarry_ += std::max(emissionRate, 0.0f) * step;
        due += static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<int>(rateCarry_);
        Emit(due);
        time_ = end;
        dt -= step;
        if (time_ < loop - 1e-6f) break;
        time_ = 0;
        nextBurst_ = 0;
        emitting_ = looping;
        if (dt <= 0) break;
    }
}

void ParticleSystem::Emit(int count) {
    const GameObject& o = Object();
    const Vector3 origin = o.Position();
    // Negative when maxParticles was lowered below the live count; the loop then does nothing.
    // Particles over the limit are lost, not owed, because the carry was already reduced.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Vector3 direction = RandomDirection();
        Vector3 position = origin;
        if (shape == ParticleShape::Sphere)
            position += direction * (std::fabs(sphereRadius) * GetEngine().GetRandom().Value());
        particles_.push_back(
            {position, direction * startSpeed, startColor, startSize, 0, startLifetime});
    }
}

Vector3 ParticleSystem::RandomDirection() {
    Random& random = GetEngine().GetRandom();
    // Uniform over the spherical cap: the cosine of the polar angle is uniform.
    float maxAngle = shape == ParticleShape::Sphere ? 180.0f : Mathf::Clamp(coneAngle, 0, 180);
    float cosPolar = random.Range(std::cos(maxAngle * Mathf::Deg2Rad), 1.0f);
    // The max keeps rounding from handing sqrt a negative number.
    float sinPolar = std::sqrt(std::max(0.0f, 1 - cosPolar * cosPolar));
    float azimuth = random.Range(0.0f, 2 * Mathf::PI);
    Vector3 local{sinPolar * std::cos(azimuth), cosPolar, sinPolar * std::sin(azimuth)};
    return Object().Rotation() * local;
}

}  // namespace rt
