/*
 * Logs one line when a caller finds a manager's slot empty, then stays silent until Filled clears
 * the shared flag.
 */
#include "platform/scene/instance_slot.h"

#include <string>

#include "platform/engine.h"

namespace rt {

void InstanceSlotBase::ReportMissing(const Component& caller, std::string_view what) {
    if (reported_) return;
    reported_ = true;
    std::string line = managerName_;
    line += " is missing: ";
    line += caller.Object().Path();
    line += " skipped ";
    line += what;
    caller.GetEngine().Log(line);
}

}  // namespace rt
