/*
 * Owns the objects of a scene, runs the lifecycle hooks of their behaviours and swaps one scene
 * for another. While building_ is above zero hooks are held back; waking then runs Awake and
 * OnEnable and queues Start. Started, enabled behaviours stand in sorted walk lists that the
 * update phases go through. Destruction is queued during the frame and carried out by EndFrame.
 * SceneManager builds the next scene with hooks held back, unloads the old one, moves persistent
 * objects over and then wakes the result.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine.h"

namespace rt {

namespace {

std::vector<Behaviour*> BehavioursOf(const GameObject& object) {
    std::vector<Behaviour*> out;
    for (const auto& c : object.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    return out;
}

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.Children())
        CollectSubtree(*child, out);
}

}  // namespace

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    // Components may look at their object while they are destroyed: delete leaves first.
    objects_.clear();
}

// The name is made unique among the new siblings: with Slot and Slot_2 taken, another Slot becomes
// Slot_3. The object takes over its parent's activity, so one made under a hidden parent starts
// hidden. No hook runs here, as it has no components yet.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    const std::vector<GameObject*>& siblings = parent ? parent->Children() : roots_;
    auto taken = [&](const std::string& n) {
        return std::any_of(siblings.begin(), siblings.end(),
                           [&](GameObject* o) { return o->Name() == n; });
    };
    if (taken(name)) {
        auto numbered = [&](int n) {
            std::string candidate = name;
            candidate += '_';
            candidate += std::to_string(n);
            return candidate;
        };
        int suffix = 2;
        while (taken(numbered(suffix)))
            ++suffix;
        name = numbered(suffix);
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    objects_.push_back(std::move(owned));
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// Holds hooks back until the prefab is built and placed, so that Awake sees the final pose. It
// lowers building_ itself, because EndBuild would walk all the roots. Inside another build nothing
// wakes here.
GameObject& Scene::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, GameObject* parent) {
    BeginBuild();
    GameObject& object = prefab(*this, parent);
    object.SetPosition(position);
    object.SetRotation(rotation);
    --building_;
    if (building_ == 0) WakeSubtree(object);
    return object;
}

// Only queues the object; it stays in the tree and keeps running until EndFrame. Repeated requests
// add nothing.
void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), &object) == pendingDestroy_.end())
        pendingDestroy_.push_back(&object);
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (GameObject* root : roots_)
        CollectSubtree(*root, out);
    return out;
}

// Persistence belongs to whole trees: naming a child keeps its root and everything below that
// root.
void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (std::find(persistentRoots_.begin(), persistentRoots_.end(), root) == persistentRoots_.end())
        persistentRoots_.push_back(root);
}

// --- lifecycle --------------------------------------------------------------------------------

void Scene::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    // Allows one entry at a time. RunStarts clears the flag when it takes the entry, so a
    // behaviour hidden in the meantime can be queued again.
    b.startQueued_ = true;
    pendingStarts_.push_back({&b, engine_.GetTime().FrameCount()});
}

// Wakes parents before children and may be called again on a tree that is partly awake, since
// awoken_ and enabledCalled_ keep a hook from running twice. Each flag is set before its hook,
// because the hook may show or hide objects and so come back here.
void Scene::WakeSubtree(GameObject& object) {
    if (!object.ActiveInHierarchy() || object.destroyed_) return;
    // Hooks may show, hide or re-parent objects: walk snapshots and re-check state each time.
    for (Behaviour* b : BehavioursOf(object)) {
        if (!object.ActiveInHierarchy() || b->pendingRemoval_) return;
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (b->enabled_ && !b->enabledCalled_ && object.ActiveInHierarchy()) {
            b->enabledCalled_ = true;
            // Matters for a behaviour that started earlier and is shown again: it rejoins the
            // walks here. One not yet started joins in RunStarts.
            UpdateWalks(*b);
            b->OnEnable();
        }
        if (b->enabled_ && !b->started_) QueueStart(*b);
    }
    std::vector<GameObject*> children = object.Children();
    for (GameObject* child : children)
        if (child->parent_ == &object) WakeSubtree(*child);
}

// Runs after the activity flags were refreshed, so they tell what is hidden now. OnDisable goes
// only to behaviours whose OnEnable has run, while coroutines are stopped for disabled ones too.
void Scene::DisableSubtree(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (o->ActiveInHierarchy()) continue;  // shown again by an earlier hook
        for (Behaviour* b : BehavioursOf(*o)) {
            if (b->enabledCalled_ && !o->ActiveInHierarchy()) {
                b->enabledCalled_ = false;
                UpdateWalks(*b);
                b->OnDisable();
            }
            if (!o->ActiveInHierarchy() && !b->coroutines_.empty())
                engine_.Coroutines().StopAll(*b);
        }
    }
}

void Scene::OnActivated(GameObject& object) {
    if (building_ == 0) WakeSubtree(object);
}

void Scene::OnDeactivated(GameObject& object) {
    if (building_ == 0) DisableSubtree(object);
}

// On an active object outside a build, Awake and OnEnable run before AddComponent returns. During
// a build or on a hidden object the behaviour is only listed and numbered, and WakeSubtree does
// the rest later.
void Scene::OnComponentAttached(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    behaviours_.push_back(b);
    b->attachOrder_ = nextAttachOrder_++;
    GameObject& object = component.Object();
    if (building_ > 0 || !object.ActiveInHierarchy()) return;
    b->awoken_ = true;
    b->Awake();
    if (b->enabled_ && !b->enabledCalled_ && object.ActiveInHierarchy() && !b->pendingRemoval_) {
        b->enabledCalled_ = true;
        b->OnEnable();
    }
    if (b->enabled_) QueueStart(*b);
}

// DestroyComponent has set pendingRemoval_ by now, so UpdateWalks takes the behaviour out of the
// update walks at once; its OnDisable and OnDestroy wait for EndFrame.
void Scene::OnComponentDestroyRequested(Component& component) {
    pendingComponentDestroy_.push_back(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) UpdateWalks(*b);
}

void Scene::OnRootChanged(GameObject& object, bool isRoot) {
    if (isRoot)
        roots_.push_back(&object);
    else
        std::erase(roots_, &object);
}

// Only the outermost build wakes anything. The roots are copied because hooks may add or move
// roots during the loop.
void Scene::EndBuild() {
    if (building_ == 0 || --building_ > 0) return;
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots)
        WakeSubtree(*root);
}

// --- per-frame phases -------------------------------------------------------------------------

void Scene::RunStarts() {
    int64_t frame = engine_.GetTime().FrameCount();
    // A behaviour queued during this frame starts in the next one.
    std::vector<PendingStart> due;
    std::vector<PendingStart> later;
    for (PendingStart& p : pendingStarts_)
        (p.frame < frame ? due : later).push_back(p);
    // Stored before the hooks run, because a Start that adds components queues new entries here,
    // and they must not be overwritten.
    pendingStarts_ = std::move(later);
    for (PendingStart& p : due) {
        Behaviour* b = p.behaviour.Get();
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || b->pendingRemoval_) continue;
        if (!b->enabledCalled_) continue;  // disabled or hidden again: queued when re-enabled
        b->started_ = true;
        UpdateWalks(*b);
        b->Start();
    }
}

// Goes through the object's present scene rather than this one, since AdoptPersistent moves
// objects between scenes.
void Scene::UpdateWalks(Behaviour& b) {
    b.Object().GetScene().SetWalked(b, b.started_ && b.enabledCalled_ && !b.pendingRemoval_);
}

// Brings the three lists, one per update hook, in line with takesPart. walked_ holds one bit per
// list, so hook 2 has the value 4. The lists are sorted by attachOrder_, so a binary search finds
// the place to insert or remove, and a raised walkChanges_ tells a running walk that indexes may
// have shifted.
void Scene::SetWalked(Behaviour& b, bool takesPart) {
    for (size_t hook = 0; hook < 3; ++hook) {
        const auto bit = static_cast<uint8_t>(1u << hook);
        const bool walked = takesPart && !(b.emptyHooks_ & bit);
        if (walked == ((b.walked_ & bit) != 0)) continue;
        std::vector<Behaviour*>& walk = walks_[hook];
        auto at = std::lower_bound(
            walk.begin(), walk.end(), b.attachOrder_,
            [](const Behaviour* w, uint64_t order) { return w->attachOrder_ < order; });
        if (walked)
            walk.insert(at, &b);
        else if (at != walk.end() && *at == &b)
            walk.erase(at);
        b.walked_ ^= bit;
        ++walkChanges_[hook];
    }
}

template <class F>
void Scene::ForEachBehaviour(int hook, F&& f) {
    // A hook may enable, disable or remove others (none is deleted before the end of the
    // frame). After such a change the walk goes on after the one just called, so that one
    // taking part further on runs in this walk and one leaving further on does not. No
    // behaviour starts during a walk, so one attached during it joins in the next frame.
    const auto h = static_cast<size_t>(hook);
    std::vector<Behaviour*>& walk = walks_[h];
    for (size_t i = 0; i < walk.size();) {
        Behaviour& b = *walk[i];
        const uint64_t changes = walkChanges_[h];
        f(b);
        if (b.emptyHooks_ & (1u << hook)) UpdateWalks(b);
        if (walkChanges_[h] == changes) {
            ++i;
            continue;
        }
        // With orders 3, 5 and 8, if 5 leaves during its own call the list is 3, 8; the first
        // order above 5 is 8, at index 1. Plain counting would go to index 2 and miss it.
        i = static_cast<size_t>(std::upper_bound(walk.begin(), walk.end(), b.attachOrder_,
                                                 [](uint64_t order, const Behaviour* w) {
                                                     return order < w->attachOrder_;
                                                 }) -
                                walk.begin());
    }
}

void Scene::RunFixedUpdate() {
    ForEachBehaviour(Behaviour::kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachBehaviour(Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
}

void Scene::RunLateUpdate() {
    ForEachBehaviour(Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
}

// Disabled and hidden behaviours are told too, as long as they have woken. The list is a copy,
// since a hook may attach behaviours and so grow behaviours_.
void Scene::SendApplicationPause(bool paused) {
    std::vector<Behaviour*> woken;
    for (Behaviour* b : behaviours_)
        if (b && b->awoken_ && !b->pendingRemoval_) woken.push_back(b);
    // A hook may remove a behaviour that comes later; it no longer takes part.
    CallEachAlive(
        woken, [] { return true; },
        [paused](Behaviour& b) {
            if (!b.pendingRemoval_) b.OnApplicationPause(paused);
        });
}

void Scene::EndFrame() {
    // Destroy callbacks may request more destruction; loop until nothing is pending.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        std::vector<Component*> components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : components) {
            GameObject& owner = c->Object();
            if (owner.destroyed_) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                if (b->enabledCalled_) {
                    b->enabledCalled_ = false;
                    b->OnDisable();
                }
                if (b->awoken_) b->OnDestroy();
                SetWalked(*b, false);
                // The slot becomes null instead of closing up, so code that reads behaviours_ must
                // expect null.
                std::replace(behaviours_.begin(), behaviours_.end(), b,
                             static_cast<Behaviour*>(nullptr));
                ++removedBehaviours_;
            }
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* o : objects)
            DestroyNow(*o);
    }
    // Null slots are swept out once they pass a quarter of a list longer than 64: with 80 slots,
    // 20 removals are left alone and the 21st triggers it.
    if (behaviours_.size() > 64 && removedBehaviours_ * 4 > behaviours_.size()) {
        std::erase(behaviours_, nullptr);
        removedBehaviours_ = 0;
    }
}

// Works in stages: OnDisable for the whole subtree, then OnDestroy, then unlinking from the tree
// and the queues, then deletion. Memory is freed last, so an OnDestroy can still reach its
// neighbours in the subtree.
void Scene::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (Behaviour* b : BehavioursOf(*o)) {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                UpdateWalks(*b);
                b->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (Behaviour* b : BehavioursOf(*o)) {
            if (b->awoken_) b->OnDestroy();
            if (!b->coroutines_.empty()) engine_.Coroutines().StopAll(*b);
        }
        o->destroyed_ = true;
    }
    if (object.parent_)
        object.parent_->RemoveChild(&object);
    else
        std::erase(roots_, &object);
    std::erase(persistentRoots_, &object);
    std::unordered_set<const GameObject*> doomed(subtree.begin(), subtree.end());
    std::erase_if(behaviours_, [&](Behaviour* b) {
        if (!b || !doomed.count(&b->Object())) return false;
        SetWalked(*b, false);  // whatever its goodbye hooks did
        return true;
    });
    // Components of the doomed objects may still sit in the queue; they die with them.
    std::erase_if(pendingComponentDestroy_,
                  [&](Component* c) { return doomed.count(&c->Object()) > 0; });
    std::erase_if(pendingDestroy_, [&](GameObject* o) { return doomed.count(o) > 0; });
    // Children first, so a component never outlives the objects below it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        auto pos =
            std::find_if(objects_.begin(), objects_.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == *it; });
        if (pos != objects_.end()) objects_.erase(pos);
    }
}

// Says goodbye in two passes, OnDisable everywhere before the first OnDestroy, and leaves out the
// trees of persistent roots. Nothing is deleted here: the objects go when the Scene does. A second
// call does nothing.
void Scene::Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    std::unordered_set<const GameObject*> keep;
    for (GameObject* root : persistentRoots_) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        keep.insert(subtree.begin(), subtree.end());
    }
    std::vector<GameObject*> all = AllObjects();
    for (GameObject* o : all) {
        if (keep.count(o)) continue;
        for (Behaviour* b : BehavioursOf(*o))
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                UpdateWalks(*b);
                b->OnDisable();
            }
    }
    for (GameObject* o : all) {
        if (keep.count(o)) continue;
        for (Behaviour* b : BehavioursOf(*o)) {
            if (b->awoken_) b->OnDestroy();
            if (!b->coroutines_.empty()) engine_.Coroutines().StopAll(*b);
        }
        o->destroyed_ = true;
    }
}

// Moves each persistent tree with its ownership, walk places, root entry and waiting starts,
// without running a hook. Objects keep their addresses, since only the owning pointers move.
void Scene::AdoptPersistent(Scene& from) {
    for (GameObject* root : from.persistentRoots_) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        std::unordered_set<const GameObject*> moving(subtree.begin(), subtree.end());
        for (auto& owned : from.objects_)
            if (owned && moving.count(owned.get())) {
                owned->scene_ = this;
                objects_.push_back(std::move(owned));
            }
        std::erase(from.objects_, nullptr);
        // Survivors update after the behaviours of this scene's build, in their old order.
        for (Behaviour*& b : from.behaviours_)
            if (b && moving.count(&b->Object())) {
                // Must come before the new order number, because SetWalked finds the entry by the
                // old one. It is called on from directly, as UpdateWalks would already go to the
                // new scene.
                from.SetWalked(*b, false);
                b->attachOrder_ = nextAttachOrder_++;
                UpdateWalks(*b);
                behaviours_.push_back(b);
                b = nullptr;
                ++from.removedBehaviours_;
            }
        std::erase(from.roots_, root);
        roots_.push_back(root);
        persistentRoots_.push_back(root);
    }
    // startQueued_ is still set on these, so QueueStart would refuse them; without this copy they
    // would not start.
    for (PendingStart& p : from.pendingStarts_)
        if (Behaviour* b = p.behaviour.Get(); b && &b->Object().GetScene() == this)
            pendingStarts_.push_back(p);
    from.persistentRoots_.clear();
}

// --- scene manager ----------------------------------------------------------------------------

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>(engine, -1, "")) {}

SceneManager::~SceneManager() {
    Shutdown();
}

void SceneManager::Register(int index, std::string name, Builder builder) {
    std::erase_if(entries_, [&](const Entry& e) { return e.index == index; });
    entries_.push_back({index, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::FindEntry(int index) const {
    for (const Entry& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::LoadScene(int index) {
    requested_ = FindEntry(index);
    if (!requested_) engine_.Log("LoadScene: no scene " + std::to_string(index));
}

void SceneManager::LoadScene(std::string_view name) {
    requested_ = FindEntry(name);
    if (!requested_) engine_.Log("LoadScene: no scene named " + std::string(name));
}

// Builds the whole scene within this call; only the switch waits, until ProcessPending finds
// allowSceneActivation set. An unknown index is logged and gives null, so callers must check.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    const Entry* entry = FindEntry(index);
    if (!entry) {
        engine_.Log("LoadSceneAsync: no scene " + std::to_string(index));
        return nullptr;
    }
    background_ = Build(*entry);
    backgroundOp_ = std::make_shared<AsyncOperation>();
    backgroundOp_->progress = 0.9f;
    return backgroundOp_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        engine_.Log("LoadSceneAsync: no scene named " + std::string(name));
        return nullptr;
    }
    return LoadSceneAsync(entry->index);
}

// Returns with the build still open, so the scene's hooks are held back until Replace closes it.
std::unique_ptr<Scene> SceneManager::Build(const Entry& entry) {
    auto scene = std::make_unique<Scene>(engine_, entry.index, entry.name);
    scene->BeginBuild();
    entry.builder(*scene);
    return scene;
}

void SceneManager::Replace(std::unique_ptr<Scene> next) {
    // The old scene says goodbye before the new one wakes, so that global instance slots
    // are free again when the new managers take them.
    active_->Unload();
    // Survivors arrive before EndBuild, so the new scene's Awake hooks can already find them.
    // EndBuild walks them too, but their flags stop hooks that have already run.
    next->AdoptPersistent(*active_);
    active_ = std::move(next);
    active_->EndBuild();
}

// A background scene that may activate goes first; a plain request made as well stays for the next
// call.
void SceneManager::ProcessPending() {
    if (background_ && backgroundOp_ && backgroundOp_->allowSceneActivation) {
        Replace(std::move(background_));
        backgroundOp_->progress = 1;
        backgroundOp_->isDone = true;
        backgroundOp_.reset();
        return;
    }
    if (const Entry* entry = requested_) {
        // Cleared before Replace, because hooks run there may request another scene and that
        // request must survive.
        requested_ = nullptr;
        Replace(Build(*entry));
    }
}

void SceneManager::Shutdown() {
    // A waiting background scene has not woken, so it is dropped without goodbye hooks, unlike the
    // active one.
    background_.reset();
    if (active_) {
        active_->Unload();
        active_.reset();
    }
}

}  // namespace rt
