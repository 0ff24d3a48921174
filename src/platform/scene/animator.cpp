/*
 * Plays looping hops and swings on objects while named switches are on. SetBool is the way in:
 * switching on goes through Begin, which stores each target's pose in rests_, and switching off
 * goes through End, which restores that pose and forgets it. Between the two, Update computes each
 * pose from the stored one rather than from the last frame, so no drift builds up.
 */
#include "platform/scene/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace rt {

namespace {

constexpr float kMinPeriod = 0.01f;
constexpr float kTwoPi = 6.28318531f;

}  // namespace

Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
    Parameter* p = Find(name);
    if (!p) {
        if (!value) return;
        parameters_.push_back({std::string(name)});
        p = &parameters_.back();
    }
    // Repeating the current value neither restarts the cycle nor records a new rest pose.
    if (p->value == value) return;
    p->value = value;
    p->time = 0;
    if (value)
        Begin(*p);
    else
        End(*p);
}

const Animator::Rest* Animator::RestOf(const GameObject* target) const {
    for (const Rest& r : rests_)
        if (r.target == target) return &r;
    return nullptr;
}

void Animator::Begin(const Parameter& p) {
    // Motions may share a target: the first records it, and the RestOf check keeps the next from
    // adding a duplicate.
    for (const Motion& m : motions)
        if (m.parameter == p.name && m.target && !RestOf(m.target))
            rests_.push_back({m.target, m.target->LocalPosition(), m.target->LocalRotation()});
}

void Animator::End(const Parameter& p) {
    for (const Motion& m : motions) {
        if (m.parameter != p.name) continue;
        auto rest = std::find_if(rests_.begin(), rests_.end(),
                                 [&](const Rest& r) { return r.target == m.target; });
        // An earlier motion with the same target has already restored and erased it.
        if (rest == rests_.end()) continue;
        rest->target->SetLocalPosition(rest->position);
        rest->target->SetLocalRotation(rest->rotation);
        rests_.erase(rest);
    }
}

void Animator::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    for (Parameter& p : parameters_) {
        if (!p.value) continue;
        p.time += dt;
        for (const Motion& m : motions) {
            const Rest* rest = m.parameter == p.name ? RestOf(m.target) : nullptr;
            if (!rest) continue;
            // With period 0.4, time 0.1 gives swing 1 and time 0.3 gives -1: the offset is fully
            // applied at both, the rotation once to each side.
            const float phase = kTwoPi * p.time / std::max(m.period, kMinPeriod);
            const float swing = std::sin(phase);
            m.target->SetLocalPosition(rest->position + m.offset * std::fabs(swing));
            m.target->SetLocalRotation(rest->rotation * Quaternion::Euler(m.euler * swing));
        }
    }
}

void Animator::OnDisable() {
    for (Parameter& p : parameters_)
        if (p.value) {
            p.value = false;
            End(p);
        }
}

}  // namespace rt
