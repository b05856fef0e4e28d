// Every class of the fleet and postal-code modules, with every member set: written, valid
// against its generated schema, read back equal and destroyed.
#include "module_classes.h"

#include "services/cep/cep.h"
#include "services/fleet/fleet.h"

namespace zulka::services {
namespace {

class ServiceClass : public ModuleClassRoundTrip {};

TEST_P(ServiceClass, RoundTripsEveryMemberThroughValidXml)
{
    EXPECT_EQ(roundTripFailure(test::SchemaCheck::AsType), "");
}

INSTANTIATE_TEST_SUITE_P(Services, ServiceClass,
                         ::testing::ValuesIn(classesOf({{"fleet", fleet::classes()}, {"cep", cep::classes()}})),
                         [](const auto& param) {
                             return std::string(param.param.module) + "_" + std::string(param.param.info->name);
                         });

}  // namespace
}  // namespace zulka::services
