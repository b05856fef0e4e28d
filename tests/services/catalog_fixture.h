#pragma once

#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zulka::services {

// Tests on the shared catalog's classes: registers it for the suite, reads and writes documents.
class CatalogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerAll(); }
    static void TearDownTestSuite() { unregisterAll(); }

    template <class T>
    static std::unique_ptr<T> read(const std::string& xml, const soap::ClassInfo& type)
    {
        auto object = soap::XmlReader().readDocument(xml, type);
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }
    static std::string write(const soap::TRemotable& object) { return soap::XmlWriter().writeDocument(object); }
};

}  // namespace zulka::services
