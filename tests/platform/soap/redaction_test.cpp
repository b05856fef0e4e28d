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

TEST(Redaction, HidesPasswordFieldsOfQueryStringsAndForms)
{
    const struct {
        const char* sent;
        const char* logged;
    } cases[] = {
        {"/Autenticar?Login=u&Senha=p%26ss", "/Autenticar?Login=u&Senha=***"},
        {"Login=u&Senha=&Placa=ABC1234", "Login=u&Senha=***&Placa=ABC1234"},
        {"senha=x&senhas=kept&pHashAut=h", "senha=***&senhas=kept&pHashAut=***"},
        {"/GravarLog", "/GravarLog"},
        {"/o?Senha", "/o?Senha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(redactedFieldsForLog(c.sent), c.logged);
    }
}

}  // namespace
}  // namespace zulka::soap
