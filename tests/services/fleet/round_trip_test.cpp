// Every class of the fleet and postal-code modules, with every member set: written, valid
// against its generated schema, read back equal and destroyed.
#include "class_round_trip.h"
#include "fleet_fixture.h"

#include "services/cep/cep.h"
#include "services/fleet/fleet.h"

#include <memory>
#include <vector>

namespace zulka::services {
namespace {

struct ModuleClass {
    const char* module;
    const soap::ClassInfo* info;
};

std::vector<ModuleClass> everyClass()
{
    std::vector<ModuleClass> all;
    for (const auto* info : fleet::classes())
        all.push_back({"fleet", info});
    for (const auto* info : cep::classes())
        all.push_back({"cep", info});
    return all;
}

class ServiceClass : public ::testing::TestWithParam<ModuleClass> {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }
};

TEST_P(ServiceClass, RoundTripsEveryMemberThroughValidXml)
{
    test::SchemaValidator validator(std::string(ZULKA_SCHEMA_DIR "/") + GetParam().module);
    EXPECT_EQ(test::roundTripFailure(*GetParam().info, validator, test::SchemaCheck::AsType), "");
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceClass, ::testing::ValuesIn(everyClass()), [](const auto& param) {
    return std::string(param.param.module) + "_" + std::string(param.param.info->name);
});

}  // namespace
}  // namespace zulka::services
