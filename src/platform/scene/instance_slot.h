#pragma once
// A manager's global instance slot: the one place through which the rest of the game reaches a
// manager that exists once per scene. It is generic (any component type), so it lives in the
// runtime; the game declares one per manager (`static rt::InstanceSlot<UIManager> instance;`).
//
// The slot holds a reference that reads as empty once its manager is destroyed, so a reloaded
// scene never reaches a dead one. Callers that find it empty do nothing, as the game's design
// has it; Require also says so once, as a developer diagnostic written where the runtime's
// problems go (the engine's log), so that a broken scene shows in tests and in a terminal.
// Main thread only.

#include <string_view>

#include "platform/scene/object.h"

namespace rt {

// The part of every slot that does not depend on the manager's type.
class InstanceSlotBase {
public:
    // `managerName` names the manager in the diagnostic; it must outlive the slot.
    explicit InstanceSlotBase(const char* managerName) : managerName_(managerName) {}

protected:
    // Logs "<manager> is missing: <caller's path> skipped <what>" through the caller's engine,
    // unless this slot has already reported since a manager last took it.
    void ReportMissing(const Component& caller, std::string_view what);
    // A manager took the slot: the next empty Require reports again.
    void Filled() { reported_ = false; }

private:
    const char* managerName_;
    bool reported_ = false;
};

template <class T>
class InstanceSlot : public InstanceSlotBase {
public:
    using InstanceSlotBase::InstanceSlotBase;

    // Takes the slot for `manager` if it is empty; managers call it when they wake.
    void Take(T& manager) {
        if (!Get()) Replace(manager);
    }
    // Takes the slot for `manager` whoever holds it; for the objects that take it every time
    // they wake or are shown (the grill in use, the stations, the truck door).
    void Replace(T& manager) {
        ref_ = Ref<T>(manager);
        Filled();
    }
    // The manager, or null when the slot is empty; for callers to whom a missing manager is
    // normal (a state dump that runs in any scene).
    T* Get() const { return ref_.Get(); }
    // The manager, or null when the slot is empty, with one diagnostic line per slot naming
    // the manager, `caller` and `what` the caller skips because of it.
    T* Require(const Component& caller, std::string_view what) {
        T* manager = Get();
        if (!manager) ReportMissing(caller, what);
        return manager;
    }
    // Get() for tests and tools that know the slot is taken.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    Ref<T> ref_;
};

}  // namespace rt
