// Every class of the NF-e, MDF-e and CT-e modules with every member set is valid against the XML
// schema of its namespace in its module's schema folder.
#include "sample_objects.h"
#include "schema_validator.h"

#include "platform/soap/xml_writer.h"
#include "services/cte/cte.h"
#include "services/mdfe/mdfe.h"
#include "services/nfe/nfe.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zulka::services {
namespace {

using ModuleClass = std::pair<const char*, const soap::ClassInfo*>;

// This flattens the three modules into (module, class) pairs. Every class, element classes
// included, becomes one parameterized case, and the module name selects its schema folder.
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

// registerAll runs once before the first case and unregisterAll once after the last, so every case
// writes with the registrations in place.
class FiscalSchema : public ::testing::TestWithParam<ModuleClass> {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }
};

TEST_P(FiscalSchema, EveryMemberSetIsValid)
{
    const auto& [module, info] = GetParam();
    // Each case builds a fresh instance of the class. fillEveryMember then sets every member, so
    // every optional element is present in the written XML.
    auto object = info->create();
    test::fillEveryMember(*object);
    const std::string xml = soap::XmlWriter().writeDocument(*object);
    // The validator is rooted at the module's own schema folder. The schema file is the class's
    // namespace path plus ".xsd"; a class of path P in cte is checked against P.xsd under the cte
    // folder.
    test::SchemaValidator validator(std::string(ZULKA_SCHEMA_DIR "/") + module);
    // errors returns an empty text for a valid document. On failure the XML is printed beside the
    // schema errors.
    EXPECT_EQ(validator.errors(std::string(info->ns.path) + ".xsd", xml), "") << xml;
}

// Each case is named after its class, so a failure names the class that broke its schema.
INSTANTIATE_TEST_SUITE_P(Fiscal, FiscalSchema, ::testing::ValuesIn(fiscalClasses()),
                         [](const auto& param) { return std::string(param.param.second->name); });

}  // namespace
}  // namespace zulka::services
