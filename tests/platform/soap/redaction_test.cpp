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
        {R"(<x><pHashAut a="1">abc</pHashAut><Senhor>kept</Senhor></x>)",
         R"(<x><pHashAut a="1">***</pHashAut><Senhor>kept</Senhor></x>)"},
        {"<x><senha/><senha></senha></x>", "<x><senha/><senha>***</senha></x>"},
        {"<x><senha>cut off", "<x><senha>***"},
        // Encoded parameters carry attributes; an end tag may hold blanks.
        {R"(<Senha xsi:type="xsd:string">p</Senha ><b>1</b>)", R"(<Senha xsi:type="xsd:string">***</Senha ><b>1</b>)"},
        // An element of the same name nested inside does not end the password early.
        {"<senha><senha>a</senha>b</senha><c>1</c>", "<senha>***</senha><c>1</c>"},
        // A '>' inside an attribute value does not end the tag.
        {R"(<senha a=">">p</senha>)", R"(<senha a=">">***</senha>)"},
        // Attributes that hold a password.
        {R"(<Login usuario="u" senha='p&amp;'/>)", R"(<Login usuario="u" senha='***'/>)"},
        {R"(<x Password = "p">t</x>)", R"(<x Password = "***">t</x>)"},
        {R"(<x senha="cut)", "<***"},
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
        {"senha=x&Senhor=kept&pHashAut=h", "senha=***&Senhor=kept&pHashAut=***"},
        {"/o?SenhaCertificado=c&NovaPassword=n", "/o?SenhaCertificado=***&NovaPassword=***"},
        {"/GravarLog", "/GravarLog"},
        {"/o?Senha", "/o?Senha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(redactedFieldsForLog(c.sent), c.logged);
    }
}

// Every member and parameter of the contracts that holds a password, as the descriptions name
// them, in a body of each shape the runtime writes and in a form.
TEST(Redaction, HidesEveryPasswordMemberOfTheContracts)
{
    const char* names[] = {"Senha", "senha", "SenhaAgendamentoEntrega", "SenhaCertificado", "SenhaControle",
                           "pHashAut", "password"};
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        const std::string secret = "Segredo-" + name;
        const std::string bodies[] = {
            "<q1:Envio><q1:" + name + ">" + secret + "</q1:" + name + "></q1:Envio>",
            "<Envio><" + name + " xsi:type=\"xsd:string\">" + secret + "</" + name + "></Envio>",
        };
        for (const auto& body : bodies) {
            const std::string logged = redactedForLog(body);
            EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
            EXPECT_NE(logged.find("***</"), std::string::npos) << logged;
        }
        const std::string form = "Login=erp&" + name + "=" + secret + "&Placa=ABC1234";
        EXPECT_EQ(redactedFieldsForLog(form), "Login=erp&" + name + "=***&Placa=ABC1234");
    }
}

}  // namespace
}  // namespace zulka::soap
