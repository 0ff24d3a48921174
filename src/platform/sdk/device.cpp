/*
 * Queues advertising identifier requests and answers them in Poll, which empties the queue first
 * so that an answer may ask again.
 */
#include "platform/sdk/device.h"

namespace rt {

bool Device::RequestAdvertisingId(AdvertisingIdAnswer answer) {
    if (!info_.advertisingId) return false;
    pending_.push_back(std::move(answer));
    return true;
}

void Device::Poll() {
    std::vector<AdvertisingIdAnswer> due = std::move(pending_);
    pending_.clear();
    for (AdvertisingIdAnswer& answer : due)
        if (answer) answer(*info_.advertisingId, info_.trackingEnabled, "");
}

}  // namespace rt
