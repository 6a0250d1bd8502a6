#include <gtest/gtest.h>
#include "platform/core/Engine.h"
TEST(Engine, Builds) { fr::Engine e; e.RunFrames(2); }
