// Every class of the NF-e, MDF-e and CT-e modules with every member set: written, read back
// equal member by member, and destroyed with everything it owns (leaks show under the sanitizer
// build).
#include "sample_objects.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <vector>

namespace zulka::services {
namespace {

std::vector<const soap::ClassInfo*> fiscalClasses()
{
    std::vector<const soap::ClassInfo*> all;
    for (const auto classes : {nfe::classes(), mdfe::classes(), cte::classes()})
        all.insert(all.end(), classes.begin(), classes.end());
    return all;
}

class FiscalClass : public ::testing::TestWithParam<const soap::ClassInfo*> {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }
};

TEST_P(FiscalClass, RoundTripsEveryMember)
{
    const soap::ClassInfo& info = *GetParam();
    auto object = info.create();
    test::fillEveryMember(*object);

    const std::string xml = soap::XmlWriter().writeDocument(*object);
    const auto readBack = soap::XmlReader().readDocument(xml, info);
    EXPECT_EQ(readBack->classInfo(), &info);
    EXPECT_EQ(test::firstDifference(*object, *readBack), "") << xml;

    // Written again, the object read back gives the same text.
    EXPECT_EQ(soap::XmlWriter().writeDocument(*readBack), xml);
}

INSTANTIATE_TEST_SUITE_P(Fiscal, FiscalClass, ::testing::ValuesIn(fiscalClasses()),
                         [](const auto& param) { return std::string(param.param->name); });

}  // namespace
}  // namespace zulka::services
