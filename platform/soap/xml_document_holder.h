#pragma once

#include "platform/soap/remotable.h"

#include <pugixml.hpp>

namespace zulka::soap {

// An embedded XML document (a data set's schema and content), owned by the member that holds it.
// Its nodes are written and read verbatim as the children of the member element.
class XmlDocumentHolder : public TRemotable {
public:
    pugi::xml_document& document() noexcept { return document_; }
    const pugi::xml_document& document() const noexcept { return document_; }

private:
    pugi::xml_document document_;
};

}  // namespace zulka::soap
