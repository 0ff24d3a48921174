/*
 * Keeps one vector per slot that serves as both position and free flag, and picks a slot from
 * where the pointer is. StartGrillPosSet has to run first, with fireCnt already set: until then
 * the arrays are all zero and every slot counts as taken. A caller must read SlotPosition before
 * SetGrillPosZero, because taking a slot wipes its position; SetGrillPos reads it back from the
 * child object.
 */
#include "food/grill_position_check.h"

#include <cmath>
#include <initializer_list>

#include "controls/ux_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

rt::InstanceSlot<GrillPositionCheck> GrillPositionCheck::instance{"GrillPositionCheck"};

namespace {

// An exact comparison with the marker, so no slot child may lie at the world origin: it would
// count as taken.
bool IsFree(const rt::Vector3& slot) {
    return slot != rt::Vector3::Zero();
}

}  // namespace

void GrillPositionCheck::Awake() {
    instance.Take(*this);
}

void GrillPositionCheck::OnEnable() {
    if (UXManager* ux = UXManager::instance.Get()) ux->GrillPanelChange(fireCnt);
    instance.Replace(*this);
}

std::span<const rt::Vector3> GrillPositionCheck::Slots() const {
    if (fireCnt != 0) return smallGrillPos;
    return grillPos;
}

std::span<rt::Vector3> GrillPositionCheck::EditSlots() {
    if (fireCnt != 0) return smallGrillPos;
    return grillPos;
}

void GrillPositionCheck::StartGrillPosSet() {
    std::span<rt::Vector3> slots = EditSlots();
    for (size_t i = 0; i < slots.size(); ++i)
        if (rt::GameObject* slot = Object().GetChild(static_cast<int>(i)))
            slots[i] = slot->Position();
}

float GrillPositionCheck::ReferenceOffset() const {
    if (!subCam) return 0;
    const float pointerX = GetEngine().GetInput().PointerPosition().x;
    const float grillX = subCam->WorldToScreenPoint(Object().Position()).x;
    // The play-field camera is orthographic with a fixed height in world units, so a slot's
    // distance from the middle in pixels grows with the screen's height (not its width).
    const float height = subCam->PixelRect().height;
    // On a screen 2400 pixels high, a tap 100 pixels right of the grill gives 100 * 1920 / 2400 =
    // 80.
    return height > 0 ? (pointerX - grillX) * kReferenceHeight / height : 0;
}

int GrillPositionCheck::GetGrillPosNum() const {
    const float d = ReferenceOffset();
    const std::span<const rt::Vector3> slots = Slots();
    auto firstFree = [&](std::initializer_list<int> order) {
        for (int i : order)
            if (i < static_cast<int>(slots.size()) && IsFree(slots[static_cast<size_t>(i)]))
                return i;
        return -1;
    };
    if (fireCnt != 0) {
        // Offsets 80 and -30 try slot 1 first, 30 and -80 slot 0: inside the near band the
        // preference is the reverse of that outside it. The other slot is the fallback.
        const bool near = std::abs(d) <= kTwoSlotNearPixels;
        return (d > 0) == near ? firstFree({0, 1}) : firstFree({1, 0});
    }
    // Near the middle slot 1 comes first, then the slot on the tapped side: -50 tries 1, 0, 2 and
    // 50 tries 1, 2, 0. Farther out, 200 tries 2, 1, 0.
    const bool near = std::abs(d) <= kThreeSlotNearPixels;
    if (d <= 0) return near ? firstFree({1, 0, 2}) : firstFree({0, 1, 2});
    return near ? firstFree({1, 2, 0}) : firstFree({2, 1, 0});
}

void GrillPositionCheck::SetGrillPosZero(int grillNum) {
    std::span<rt::Vector3> slots = EditSlots();
    if (grillNum >= 0 && grillNum < static_cast<int>(slots.size()))
        slots[static_cast<size_t>(grillNum)] = rt::Vector3::Zero();
}

void GrillPositionCheck::SetGrillPos(int grillPosNum) {
    std::span<rt::Vector3> slots = EditSlots();
    if (grillPosNum < 0 || grillPosNum >= static_cast<int>(slots.size())) return;
    // Takes the child's present position, so freeing a slot that is already free does no harm.
    if (rt::GameObject* slot = Object().GetChild(grillPosNum))
        slots[static_cast<size_t>(grillPosNum)] = slot->Position();
}

bool GrillPositionCheck::GrillCheck() const {
    for (const rt::Vector3& slot : Slots())
        if (IsFree(slot)) return true;
    return false;
}

rt::Vector3 GrillPositionCheck::SlotPosition(int grillNum) const {
    const std::span<const rt::Vector3> slots = Slots();
    if (grillNum < 0 || grillNum >= static_cast<int>(slots.size())) return rt::Vector3::Zero();
    return slots[static_cast<size_t>(grillNum)];
}
