#pragma once
// Each case of a parametrised test's table carries its name; this makes it the test's name.
#include <gtest/gtest.h>

#include <string>

namespace flonk {

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace flonk
