/*
 * Passes if logging one line returns normally; the output is not checked.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, WritesWithoutCrashing) { engine::LogInfo("hello"); }
