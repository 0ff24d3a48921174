#pragma once
// The groups the renderer walks each frame instead of the whole tree: every drawing component
// joins its group when attached and leaves it when destroyed.

#include <algorithm>
#include <vector>

namespace rt {

class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class Light;

struct RenderRegistry {
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<SkinnedMeshRenderer*> skinnedMeshRenderers;
    std::vector<SpriteRenderer*> spriteRenderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Light*> lights;

    // Removes one member from its group (called from the member's destructor); keeps the
    // order of the rest so that draw order stays deterministic.
    template <class T>
    static void Leave(std::vector<T*>& group, T* member) {
        std::erase(group, member);
    }
};

}  // namespace rt
