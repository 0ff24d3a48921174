#pragma once
// A small animator: named boolean parameters, each driving simple looping motions of objects
// below it (a hop, a swing), in game time.
//
//   rt::Animator& anim = figure.AddComponent<rt::Animator>();
//   anim.motions.push_back({"IsClear", &body, {0, 0.25f, 0}, {}, 0.4f});
//   anim.SetBool("IsClear", true);   // the body hops until the parameter turns false
//
// While its parameter is true a motion moves its target from the rest pose the target had when
// the parameter turned true: the position by `offset` times |sin| of the cycle (a hop that
// touches the rest pose twice per period), the rotation by `euler` times sin of the cycle (a
// swing to either side). When the parameter turns false every target of it is back in its rest
// pose at once; hiding the animator's object turns every parameter false. Unknown parameters
// read false. A target belongs to the motions of one parameter.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/behaviour.h"

namespace rt {

class Animator : public Behaviour {
public:
    // One looping motion of `target` while boolean `parameter` is true.
    struct Motion {
        std::string parameter;
        GameObject* target = nullptr;
        // Local position added at the top of each hop.
        Vector3 offset;
        // Local Euler angles (degrees) added at the extremes of the swing.
        Vector3 euler;
        // Seconds of one full cycle (one swing there and back, two hops); at least 0.01.
        float period = 0.5f;
    };

    // The motions, set by the scene.
    std::vector<Motion> motions;

    // Sets a boolean parameter; turning one on starts its motions from their targets' current
    // pose, turning it off puts the targets back there.
    void SetBool(std::string_view name, bool value);
    // The parameter's value; false for one never set.
    bool GetBool(std::string_view name) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        bool value = false;
        float time = 0;
    };
    struct Rest {
        GameObject* target;
        Vector3 position;
        Quaternion rotation;
    };

    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    void Begin(const Parameter& p);
    void End(const Parameter& p);
    const Rest* RestOf(const GameObject* target) const;

    std::vector<Parameter> parameters_;
    // Rest poses of the targets whose parameter is on.
    std::vector<Rest> rests_;
};

}  // namespace rt
