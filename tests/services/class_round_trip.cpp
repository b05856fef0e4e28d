#include "class_round_trip.h"

#include "sample_objects.h"

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

namespace zulka::test {

std::string roundTripFailure(const soap::ClassInfo& info, SchemaValidator& validator, SchemaCheck check)
{
    auto object = info.create();
    fillEveryMember(*object);

    const std::string xml = soap::XmlWriter().writeDocument(*object);
    const std::string schema = std::string(info.ns.path) + ".xsd";
    const std::string invalid =
        check == SchemaCheck::AsElement ? validator.errors(schema, xml) : validator.typeErrors(schema, xml);
    if (!invalid.empty())
        return "not valid: " + invalid + "\n" + xml;

    const auto readBack = soap::XmlReader().readDocument(xml, info);
    if (readBack->classInfo() != &info)
        return "read back as another class\n" + xml;
    if (auto difference = firstDifference(*object, *readBack); !difference.empty())
        return difference + "\n" + xml;
    if (const std::string again = soap::XmlWriter().writeDocument(*readBack); again != xml)
        return "written again differently:\n" + again + "\nfirst:\n" + xml;
    return {};
}

}  // namespace zulka::test
