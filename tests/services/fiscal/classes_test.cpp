// Every class of the NF-e, MDF-e and CT-e modules with every member set: written, valid against
// the schema of its namespace in its module's own schema folder, read back equal member by
// member, and destroyed with everything it owns (leaks show under the sanitizer build).
#include "module_classes.h"

#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"

namespace zulka::services {
namespace {

class FiscalClass : public ModuleClassRoundTrip {};

TEST_P(FiscalClass, RoundTripsEveryMemberThroughValidXml)
{
    EXPECT_EQ(roundTripFailure(test::SchemaCheck::AsElement), "");
}

INSTANTIATE_TEST_SUITE_P(Fiscal, FiscalClass,
                         ::testing::ValuesIn(classesOf({{"nfe", nfe::classes()}, {"mdfe", mdfe::classes()},
                                                        {"cte", cte::classes()}})),
                         classNameOf);

}  // namespace
}  // namespace zulka::services
