#pragma once

class btCollisionDispatcher;

namespace fr {

/// Makes `dispatcher` use a closed-form contact test for capsules and spheres against boxes,
/// the runners-on-the-course case that fills most of a step, in place of Bullet's general
/// convex test. The create functions live for the whole run.
void RegisterCapsuleBoxContacts(btCollisionDispatcher& dispatcher);

}  // namespace fr
