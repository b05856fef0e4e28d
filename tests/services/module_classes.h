#pragma once

#include "class_round_trip.h"

#include "services/registration.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zulka::services {

// A class of a contract module, whose schemas lie in the module's folder under ZULKA_SCHEMA_DIR.
struct ModuleClass {
    const char* module;
    const soap::ClassInfo* info;
};

using ModuleClasses = std::pair<const char*, std::span<const soap::ClassInfo* const>>;

inline std::vector<ModuleClass> classesOf(std::initializer_list<ModuleClasses> modules)
{
    std::vector<ModuleClass> all;
    for (const auto& [module, classes] : modules) {
        for (const auto* info : classes)
            all.push_back({module, info});
    }
    return all;
}

// Every class of some modules through the round trip of class_round_trip.h, with every contract
// registered for the suite and each module's schemas loaded once.
class ModuleClassRoundTrip : public ::testing::TestWithParam<ModuleClass> {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite()
    {
        validators().clear();
        unregisterAll();
    }

    std::string roundTripFailure(test::SchemaCheck check) const
    {
        const ModuleClass& param = GetParam();
        auto& validator = validators()[param.module];
        if (!validator)
            validator = std::make_unique<test::SchemaValidator>(std::string(ZULKA_SCHEMA_DIR "/") + param.module);
        return test::roundTripFailure(*param.info, *validator, check);
    }

private:
    static std::map<std::string, std::unique_ptr<test::SchemaValidator>>& validators()
    {
        static std::map<std::string, std::unique_ptr<test::SchemaValidator>> byModule;
        return byModule;
    }
};

// The test name of a class: its class name, which is unique within its module.
inline std::string classNameOf(const ::testing::TestParamInfo<ModuleClass>& param)
{
    return std::string(param.param.info->name);
}

}  // namespace zulka::services
