/*
 * Looks up an order bubble: the size picks the set, the plate its child, and a size outside 0..2
 * or an unset set gives null.
 */
#include "guests/order_image.h"

#include "platform/scene/object.h"

rt::InstanceSlot<OrderImage> OrderImage::instance{"OrderImage"};

void OrderImage::Awake() {
    instance.Take(*this);
}

rt::GameObject* OrderImage::GetOrderImage(int orderCnt, int plateNum) const {
    if (orderCnt < 0 || orderCnt >= kSetCount) return nullptr;
    rt::GameObject* set = orderImageSets[static_cast<size_t>(orderCnt)];
    return set ? set->GetChild(plateNum) : nullptr;
}
