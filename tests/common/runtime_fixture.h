// A fresh runtime per test, with no scenes and a memory preference store.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp::testing {

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { InitRuntime({.prefs = &prefs}); }
  void TearDown() override { CloseRuntime(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFrame(0.02);
  }
  MemoryPrefStore prefs;
};

}  // namespace sp::testing
