#pragma once

#include <gtest/gtest.h>
#include <string>

// Names the cases of a table-driven test after their `name` field, so a
// failure says which row failed: INSTANTIATE_TEST_SUITE_P(..., CaseName()).
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};
