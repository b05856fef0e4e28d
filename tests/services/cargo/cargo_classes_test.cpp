// Every class of the cargo module, with every member set: written, valid against the schema of
// its namespace in the module's own schema folder, read back equal and destroyed with everything
// it holds (leaks show in the sanitizer build).
#include "catalog_fixture.h"
#include "module_classes.h"

#include "platform/soap/soap_error.h"
#include "services/cargo/cargo.h"

#include <gtest/gtest.h>

namespace zulka::services {
namespace {

class CargoClass : public ModuleClassRoundTrip {};

TEST_P(CargoClass, RoundTripsEveryMemberThroughValidXml)
{
    EXPECT_EQ(roundTripFailure(test::SchemaCheck::AsElement), "");
}

INSTANTIATE_TEST_SUITE_P(Cargo, CargoClass, ::testing::ValuesIn(classesOf({{"cargo", cargo::classes()}})), classNameOf);

class CargoObjects : public CatalogTest {
protected:
};

// A booking has no optional member: unset texts and numbers are written as such, unset objects
// as nil, so all eight elements are always there.
TEST_F(CargoObjects, BookingWritesEveryMemberEvenWhenUnset)
{
    cargo::Booking2 booking;
    booking.setClientReference("CR-1");
    const std::string ns = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
    EXPECT_EQ(write(booking),
              R"(<?xml version="1.0" encoding="utf-8"?><q1:Booking xmlns:q1=")" + ns +
                  R"(" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><q1:ProtocolReferenceIntegration/>)"
                  R"(<q1:ClientReference>CR-1</q1:ClientReference><q1:Reference/><q1:ModeOfTransport>0</q1:ModeOfTransport>)"
                  R"(<q1:TypeOfTransport>0</q1:TypeOfTransport><q1:Status xsi:nil="true"/><q1:Portage xsi:nil="true"/>)"
                  R"(<q1:Container xsi:nil="true"/></q1:Booking>)");

    // Its required dateTimes are not nillable: a freight without them cannot be written.
    cargo::BookingPortageFreight2 freight;
    EXPECT_THROW(write(freight), soap::SoapError);
}

}  // namespace
}  // namespace zulka::services
