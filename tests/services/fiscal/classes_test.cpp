// Every class of the NF-e, MDF-e and CT-e modules with every member set: written, valid against
// the schema of its namespace in its module's own schema folder, read back equal member by
// member, and destroyed with everything it owns (leaks show under the sanitizer build).
#include "class_round_trip.h"

#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zulka::services {
namespace {

using ModuleClass = std::pair<const char*, const soap::ClassInfo*>;

std::vector<ModuleClass> fiscalClasses()
{
    std::vector<ModuleClass> all;
    for (const auto& [module, classes] : {std::pair{"nfe", nfe::classes()}, std::pair{"mdfe", mdfe::classes()},
                                          std::pair{"cte", cte::classes()}}) {
        for (const auto* info : classes)
            all.emplace_back(module, info);
    }
    return all;
}

class FiscalClass : public ::testing::TestWithParam<ModuleClass> {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite()
    {
        validators.clear();
        unregisterAll();
    }
    // One per module folder, each schema loaded once for the suite.
    static test::SchemaValidator& validatorOf(const std::string& module)
    {
        auto& validator = validators[module];
        if (!validator)
            validator = std::make_unique<test::SchemaValidator>(ZULKA_SCHEMA_DIR "/" + module);
        return *validator;
    }
    static std::map<std::string, std::unique_ptr<test::SchemaValidator>> validators;
};

std::map<std::string, std::unique_ptr<test::SchemaValidator>> FiscalClass::validators;

TEST_P(FiscalClass, RoundTripsEveryMemberThroughValidXml)
{
    const auto& [module, info] = GetParam();
    EXPECT_EQ(test::roundTripFailure(*info, validatorOf(module), test::SchemaCheck::AsElement), "");
}

INSTANTIATE_TEST_SUITE_P(Fiscal, FiscalClass, ::testing::ValuesIn(fiscalClasses()),
                         [](const auto& param) { return std::string(param.param.second->name); });

}  // namespace
}  // namespace zulka::services
