// The SOAP reader: data objects of every catalog class and responses of both styles.
// Checks: only SoapError is thrown; an object read is written, read and written again to the
// same text (a fixed point) and the two objects read are equal member by member; a document
// response's result does the same.
#include <cstdint>
#include <string>

#include "platform/soap/soap_error.h"
#include "platform/soap/soap_message.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/sampleservice/sampleservice.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/soap_cases.h"
#include "tests/services/sample_objects.h"

namespace zulka::fuzz {
namespace {

void checkFixedPoint(const soap::TRemotable& object, std::string_view input) {
    const soap::ClassInfo& type = *object.classInfo();
    std::string first;
    try {
        first = soap::XmlWriter().writeDocument(object);
    } catch (const soap::SoapError& error) {
        fail(std::string("an object read cannot be written: ") + error.what(), input);
    }
    std::unique_ptr<soap::TRemotable> again;
    try {
        again = soap::XmlReader().readDocument(first, type);
    } catch (const soap::SoapError& error) {
        fail(std::string("the written document does not read back: ") + error.what() + "\n" + first, input);
    }
    const std::string difference = test::firstDifference(object, *again);
    check(difference.empty(), "read back differs at " + difference + "\n" + first, input);
    const std::string second = soap::XmlWriter().writeDocument(*again);
    check(second == first, "writing is not a fixed point:\n" + first + "\n" + second, input);
}

}  // namespace
}  // namespace zulka::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zulka;
    if (size == 0) return 0;
    fuzz::registerSoapContracts();
    const std::string_view input = fuzz::text(data, size);
    const std::string_view xml = input.substr(1);
    const fuzz::SoapCase pick = fuzz::soapCase(data[0] % fuzz::soapCaseCount());
    const soap::SoapMessages messages;
    try {
        switch (pick.kind) {
            case fuzz::SoapCaseKind::CatalogClass:
                fuzz::checkFixedPoint(*soap::XmlReader().readDocument(xml, *pick.type), input);
                break;
            case fuzz::SoapCaseKind::DocumentResponse: {
                soap::Owned<services::contracts::RetornoOfint2> result;
                messages.readResponse(xml, services::sampleservice::interfaces::ICargas, "AdicionarCarga",
                                      static_cast<soap::OwnedStorage*>(&result));
                if (result.get()) fuzz::checkFixedPoint(*result.get(), input);
                break;
            }
            case fuzz::SoapCaseKind::RpcResponse: {
                std::vector<std::string> result;
                messages.readResponse(xml, services::sampleservice::interfaces::ICep, "consultaCEP", &result);
                break;
            }
        }
    } catch (const soap::SoapError&) {
    }
    return 0;
}
