// Registration of component types: a derived type reaches its base's fields, and a base named
// before it is registered stops the registration with both types named.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/TypeRegistry.h"

using namespace fr;

namespace {
struct RegisteredBase : Component {
  int shared = 0;
};
struct DerivedAfterBase : RegisteredBase {};
struct BaseRegisteredLate : Component {
  int shared = 0;
};
struct DerivedBeforeBase : BaseRegisteredLate {};
}  // namespace

TEST(TypeRegistryTest, DerivedTypeReachesItsBaseOnlyWhenTheBaseCameFirst) {
  Reflect<RegisteredBase>("RegisteredBase").Field("shared", &RegisteredBase::shared);
  Reflect<DerivedAfterBase>("DerivedAfterBase").Base<RegisteredBase>();
  const TypeInfo* derived = TypeRegistry::Find("DerivedAfterBase");
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->base, TypeRegistry::Find("RegisteredBase"));
  EXPECT_NE(derived->FindField("shared"), nullptr);

  // The base registered after its derived type: the registration throws, naming both.
  try {
    Reflect<DerivedBeforeBase>("DerivedBeforeBase").Base<BaseRegisteredLate>();
    FAIL() << "a base not yet registered was accepted";
  } catch (const std::logic_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"DerivedBeforeBase\""), std::string::npos) << what;
    EXPECT_NE(what.find("BaseRegisteredLate"), std::string::npos) << what;
  }
}
