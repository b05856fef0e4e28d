#include "platform/soap/redaction.h"

#include <gtest/gtest.h>

namespace zulka::soap {
namespace {

TEST(Redaction, HidesPasswordElementsInAnyNamespace)
{
    const struct {
        const char* body;
        const char* logged;
    } cases[] = {
        {"<a><senha>segredo</senha><b>1</b></a>", "<a><senha>***</senha><b>1</b></a>"},
        {R"(<q1:Login xmlns:q1="urn:x"><q1:Senha>p&amp;ss</q1:Senha></q1:Login>)",
         R"(<q1:Login xmlns:q1="urn:x"><q1:Senha>***</q1:Senha></q1:Login>)"},
        {R"(<x><pHashAut a="1">abc</pHashAut><senhas>kept</senhas></x>)",
         R"(<x><pHashAut a="1">***</pHashAut><senhas>kept</senhas></x>)"},
        {"<x><senha/><senha></senha></x>", "<x><senha/><senha>***</senha></x>"},
        {"<x><senha>cut off", "<x><senha>***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(redactedForLog(c.body), c.logged);
    }
}

}  // namespace
}  // namespace zulka::soap
