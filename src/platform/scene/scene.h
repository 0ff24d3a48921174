#pragma once
// The scene: owner of every object of the current level, and the scene manager that builds,
// loads and replaces scenes.
//
// Scenes are built in code: a builder registered under an index creates the objects. While a
// scene (or an instantiated template) is being built no lifecycle hook runs; when the build
// ends every object active then wakes and enables in scene order (depth first), and all of
// them start before the first update.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace rt {

class Engine;
class Scene;

// A scene object template: builds an object (with its children and components) under
// `parent` (nullptr for a root) and returns it.
using Prefab = std::function<GameObject&(Scene& scene, GameObject* parent)>;

class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }

    // Creates an active object under `parent` (nullptr: a new root). A name already used by a
    // sibling gets a numeric suffix so that paths stay unique.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of a template at a world pose; it wakes at once when active.
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, GameObject* parent = nullptr);
    // Destroys an object and everything below it at the end of the frame.
    void Destroy(GameObject& object);

    // Object at a path from a root ("PlayField/Grill0/Slot1"), or nullptr.
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    // Every object in scene order (roots in order, each depth first).
    std::vector<GameObject*> AllObjects() const;

    // First component of type T on an object active in the hierarchy, in scene order.
    template <class T>
    T* FindObjectOfType() const {
        for (GameObject* root : roots_)
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (GameObject* root : roots_)
            for (T* t : root->GetComponentsInChildren<T>(false))
                out.push_back(t);
        return out;
    }

    // Marks a root object (and its subtree) to survive the next scene loads.
    void DontDestroyOnLoad(GameObject& object);
    bool IsBuilding() const { return building_ > 0; }

    // --- driven by the engine ---------------------------------------------------------------
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Destroys what was marked for destruction during the frame.
    void EndFrame();
    // Brackets a build: lifecycle hooks wait until the outermost EndBuild.
    void BeginBuild() { ++building_; }
    void EndBuild();
    // Runs OnDisable and OnDestroy of everything (before the scene is deleted).
    void Unload();
    // Moves the surviving roots of `from` into this scene (after its build).
    void AdoptPersistent(Scene& from);
    // Calls OnApplicationPause(paused) on every behaviour that has woken, in attach order.
    void SendApplicationPause(bool paused);

private:
    // Objects and behaviours report their changes here; nothing else may.
    friend class GameObject;
    friend class Behaviour;
    void OnComponentAttached(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentDestroyRequested(Component& component);
    void OnRootChanged(GameObject& object, bool isRoot);
    void QueueStart(Behaviour& behaviour);

    void WakeSubtree(GameObject& object);
    void DisableSubtree(GameObject& object);
    void DestroyNow(GameObject& object);
    // Calls `f` on each behaviour of the walk of `hook`, in attach order, as the walk stands
    // at its turn.
    template <class F>
    void ForEachBehaviour(int hook, F&& f);
    // Brings `b`'s place in the three walks of its object's scene in line with its state;
    // called after every change of whether it is started, enabled (OnEnable matched by no
    // OnDisable) or being removed.
    static void UpdateWalks(Behaviour& b);
    // Puts `b` in (or takes it out of) the walks of the hooks it overrides as far as known.
    void SetWalked(Behaviour& b, bool takesPart);

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    int building_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> persistentRoots_;
    std::vector<Behaviour*> behaviours_;  // update order = attach order; null = removed
    size_t removedBehaviours_ = 0;        // null entries in behaviours_
    // Per hook (fixed update, update, late update): the behaviours that take part in it now
    // (started, enabled with their object active in the hierarchy, not being removed, hook not
    // known to be empty), sorted by attach order. Behaviours that cannot run (never shown,
    // hidden, disabled) are never looked at in a walk.
    std::vector<Behaviour*> walks_[3];
    uint64_t walkChanges_[3] = {};  // counts the changes of each walk
    uint64_t nextAttachOrder_ = 0;
    struct PendingStart {
        Ref<Behaviour> behaviour;
        int64_t frame;  // frame in which the start was queued
    };
    std::vector<PendingStart> pendingStarts_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    bool unloaded_ = false;
};

// Progress of a background scene load.
struct AsyncOperation {
    // While false the loaded scene waits; set it to let the scene replace the current one.
    bool allowSceneActivation = true;
    bool isDone = false;
    // 0.9 while waiting for activation, 1 when done.
    float progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Registers the builder of scene `index` under `name`.
    void Register(int index, std::string name, Builder builder);
    // Loads a scene at the end of the current frame, replacing the current one (objects
    // marked to survive stay). An unknown index or name logs one line and does nothing.
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Builds a scene in the background; it replaces the current one at the end of the first
    // frame in which `allowSceneActivation` is set. Returns null for an unknown index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The current scene (an empty one before the first load).
    Scene& Active() { return *active_; }
    const Scene& Active() const { return *active_; }

    // End of frame: carries out a requested load.
    void ProcessPending();
    // Unloads everything (at shutdown).
    void Shutdown();

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    const Entry* FindEntry(int index) const;
    const Entry* FindEntry(std::string_view name) const;
    std::unique_ptr<Scene> Build(const Entry& entry);
    void Replace(std::unique_ptr<Scene> next);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    const Entry* requested_ = nullptr;
    std::unique_ptr<Scene> background_;
    std::shared_ptr<AsyncOperation> backgroundOp_;
};

}  // namespace rt
