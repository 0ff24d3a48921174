/*
 * Remembers the parent an object has at wake and, on disable, puts the object back under it if it
 * has moved elsewhere.
 */
#include "chopping/reset_slice_obj.h"

#include "platform/scene/object.h"

void ResetSliceObj::Awake() {
    myParent = Object().Parent();
}

void ResetSliceObj::OnDisable() {
    rt::GameObject& self = Object();
    if (!myParent || self.Parent() == myParent) return;
    self.SetParent(myParent, false);
    self.SetLocalPosition(rt::Vector3::Zero());
    self.SetLocalRotation(rt::Quaternion::Identity());
}
