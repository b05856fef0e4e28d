// What the generator makes of names that C++ reserves or that clash with generated names.
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "schema_validator.h"
#include "services/sampleservice/sampleservice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace zulka::services {
namespace {

using namespace sampleservice;

// The C++ keywords class, default, operator and NULL, and the hyphenated Valor-Total, get mapped
// C++ names, while the wire keeps each original element name and enumeration literal.
TEST(Generator, ReservedWireNamesAreMappedInCppAndKeptOnTheWire)
{
    soap::TRemotableTypeRegistry registry;
    registerTypes(registry, defaultNamespaces());
    Reservados2 sent;
    sent.setclass_("a");
    // Marking the member nil makes the writer emit an empty element carrying xsi:nil="true"
    // instead of a value.
    sent.setdefault_Nil();
    sent.setoperator_(Palavra::NULL_);
    // The decimal is parsed from text, so the expected output 1.50 keeps its trailing zero rather
    // than becoming 1.5.
    sent.setValor_Total(soap::DecimalHolder::parse("1.50"));
    const std::string xml = soap::XmlWriter(registry).writeDocument(sent);
    EXPECT_NE(xml.find("<q1:class>a</q1:class><q1:default xsi:nil=\"true\"/><q1:operator>NULL</q1:operator>"
                       "<q1:Valor-Total>1.50</q1:Valor-Total>"),
              std::string::npos)
        << xml;

    const auto object = soap::XmlReader(registry).readDocument(xml, types::Reservados2);
    const auto& received = static_cast<const Reservados2&>(*object);
    EXPECT_EQ(received.class_(), "a");
    // The nil query for default_ is spelled default__Nil, with two underscores, while its setter
    // is setdefault_Nil.
    EXPECT_TRUE(received.default__Nil());
    EXPECT_EQ(received.operator_(), Palavra::NULL_);
    EXPECT_EQ(received.Valor_Total()->toString(), "1.50");
    EXPECT_EQ(static_cast<int>(Palavra::_1A), 3);
}

// An xml member holds a foreign document: a schema plus a diffgram that must be copied verbatim in
// both directions.
TEST(Generator, EmbeddedDocumentsAreReadAndWrittenWhole)
{
    soap::TRemotableTypeRegistry registry;
    registerTypes(registry, defaultNamespaces());
    // A data set as services send it: a schema and a diffgram, whose prefixes are declared on
    // the enclosing elements, with text, a comment and blanks that must all survive.
    const std::string received =
        R"(<r:ConjuntoDados xmlns:r="http://schemas.datacontract.org/2004/07/Zulka.Amostra" )"
        R"(xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1">)"
        R"(<r:Dados><xs:schema id="NewDataSet"><xs:element name="T" type="xs:string"/></xs:schema>)"
        R"(<diffgr:diffgram><NewDataSet xmlns=""><T diffgr:id="T1"> a &amp; b </T><!-- c --></NewDataSet></diffgr:diffgram>)"
        R"(</r:Dados><r:Nome>n</r:Nome></r:ConjuntoDados>)";
    const auto object = soap::XmlReader(registry).readDocument(received, types::ConjuntoDados2);
    const auto& conjunto = static_cast<const ConjuntoDados2&>(*object);
    // Dados must have been captured as a document, not left null, and Nome after it is still read
    // as an ordinary member.
    ASSERT_NE(conjunto.Dados(), nullptr);
    EXPECT_EQ(conjunto.Nome(), "n");

    const std::string written = soap::XmlWriter(registry).writeDocument(conjunto);
    // On writing, the copied schema element declares the xs prefix itself, because the enclosing
    // element that declared it when reading is not part of the copied document.
    EXPECT_NE(written.find(R"(<xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema")"), std::string::npos)
        << written;
    // The blanks around the text, the escaped ampersand and the comment all come out exactly as
    // they came in.
    EXPECT_NE(written.find(R"(<T diffgr:id="T1"> a &amp; b </T><!-- c --></NewDataSet></diffgr:diffgram>)"), std::string::npos)
        << written;
    // Read again, it is the same document.
    const auto again = soap::XmlReader(registry).readDocument(written, types::ConjuntoDados2);
    // Writing the re-read object must give byte-identical text, so a second round trip changes
    // nothing.
    EXPECT_EQ(soap::XmlWriter(registry).writeDocument(*again), written);
}

// An inline member has no element of its own: it takes the member's element and every element
// after it up to the next declared member.
TEST(Generator, InlineDocumentsTakeTheirElementAndWhatFollowsOutsideTheClassNamespace)
{
    soap::TRemotableTypeRegistry registry;
    registerTypes(registry, defaultNamespaces());
    // The rows' own xmlns="" undoes the default namespace of the enclosing elements, which the
    // copied document therefore does not take along.
    const std::string received =
        R"(<DadosRetornados xmlns="http://schemas.datacontract.org/2004/07/Zulka.Amostra" )"
        R"(xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1">)"
        R"(<xs:schema id="NewDataSet"><xs:element name="T" type="xs:string"/></xs:schema>)"
        R"(<diffgr:diffgram><NewDataSet xmlns=""><T diffgr:id="T1">a</T></NewDataSet></diffgr:diffgram>)"
        R"(<Total>3</Total></DadosRetornados>)";
    const auto object = soap::XmlReader(registry).readDocument(received, types::DadosRetornados2);
    const auto& dados = static_cast<const DadosRetornados2&>(*object);
    // The inline schema member takes both foreign elements, so xs:schema is its first child and
    // diffgr:diffgram its last. Total, which follows them, is still read as a normal member.
    ASSERT_NE(dados.schema(), nullptr);
    EXPECT_EQ(dados.Total(), 3);
    const auto& document = dados.schema()->document();
    EXPECT_EQ(std::string(document.first_child().name()), "xs:schema");
    EXPECT_EQ(std::string(document.last_child().name()), "diffgr:diffgram");

    // Written, the document stands in place of a member element, before the members that follow.
    const std::string written = soap::XmlWriter(registry).writeDocument(dados);
    // The copied element takes only the prefixes it uses, not the class's default namespace.
    EXPECT_NE(written.find(R"(><xs:schema id="NewDataSet" xmlns:xs="http://www.w3.org/2001/XMLSchema">)"), std::string::npos)
        << written;
    EXPECT_NE(written.find(R"(<diffgr:diffgram xmlns:diffgr="urn:schemas-microsoft-com:xml-diffgram-v1"><NewDataSet xmlns="">)"
                           R"(<T diffgr:id="T1">a</T></NewDataSet></diffgr:diffgram><q1:Total>3</q1:Total>)"),
              std::string::npos)
        << written;
    // No wrapper element named after the member is written around the inline document.
    EXPECT_EQ(written.find("<q1:schema"), std::string::npos) << written;
    const auto again = soap::XmlReader(registry).readDocument(written, types::DadosRetornados2);
    EXPECT_EQ(soap::XmlWriter(registry).writeDocument(*again), written);

    // A required inline document that was never set cannot be written as anything.
    DadosRetornados2 empty;
    // A required inline document left unset has nothing to stand in its place, so writing throws
    // SoapError instead of emitting an empty element.
    EXPECT_THROW(soap::XmlWriter(registry).writeDocument(empty), soap::SoapError);
}

// Runs the generator on the first of some descriptions written into a fresh folder (the others
// are there for it to import); returns its exit status and what it printed. `inspect` sees the
// schema folder of a successful run before it goes.
std::pair<int, std::string> generate(const std::vector<std::pair<std::string, std::string>>& descriptions,
                                     const std::function<void(const std::filesystem::path&)>& inspect = {})
{
    // The folder is named after the process id, so test processes running at the same time write
    // to different folders.
    const auto folder = std::filesystem::temp_directory_path() / ("soapgen_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Each description is written under its own file name, so an import line naming another file
    // finds it in the same folder.
    for (const auto& [name, text] : descriptions)
        std::ofstream(folder / name) << text;
    // The generator gets the first description, a source output folder and a schema folder.
    // Redirecting stderr into the pipe puts its error messages into the returned output.
    const std::string command = std::string(ZULKA_SOAPGEN) + " " + (folder / descriptions.front().first).string() +
                                " " + (folder / "src").string() + " " + (folder / "xsd").string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    // fgets reads at most 511 characters per call, so long lines arrive in pieces that are simply
    // concatenated. A failed popen skips the loop.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    // inspect runs only after a zero status, and before remove_all deletes the folder.
    if (inspect && status == 0)
        inspect(folder / "xsd");
    std::filesystem::remove_all(folder);
    // A run killed by a signal, or a failed popen (status -1), reports -1 rather than an exit
    // code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::pair<int, std::string> generate(const std::string& description)
{
    // A lone description is written as test.contract, which makes it both the only file and the
    // one generated.
    return generate({{"test.contract", description}});
}

// A module that shares a namespace with a module it imports gets a schema folder that stands on
// its own: each namespace's schema holds the types of both, and every import stays in the folder.
TEST(Generator, SchemasOfAModuleThatImportsAnotherStandOnTheirOwn)
{
    // The base module places two classes in two namespaces, Shared and Other, that share one URI
    // prefix.
    const std::string base = "module base\nuri datacontract http://x\n"
                             "namespace datacontract Shared\nclass Pessoa element none\n  Nome string\n"
                             "namespace datacontract Other\nclass Endereco element none\n  Rua string\n";
    // The service imports base and adds Cliente2 to Shared under the XML name Cliente. Its members
    // refer to types from both of base's namespaces.
    const std::string service = "module svc\nimport base.contract\nuri datacontract http://x\nuri service:s urn:s\n"
                                "namespace datacontract Shared\nclass Cliente2 : Cliente\n  Dados Pessoa\n  Local Endereco\n"
                                "namespace service s\ninterface I {G} document\n  operation o\n"
                                "    param c Cliente2 namespace=datacontract:Shared\n    returns Endereco\n";
    const auto [status, output] = generate({{"svc.contract", service}, {"base.contract", base}}, [](const auto& xsd) {
        // No schema in the output may reach above the folder through a relative schemaLocation, so
        // the folder must hold every schema it imports.
        for (const auto& file : std::filesystem::directory_iterator(xsd)) {
            std::ostringstream text;
            text << std::ifstream(file.path()).rdbuf();
            EXPECT_EQ(text.str().find("schemaLocation=\"../"), std::string::npos) << file.path();
        }
        test::SchemaValidator validator(xsd.string());
        // Pessoa comes from base, while Rua stays qualified with Other. Both must validate through
        // Shared.xsd alone.
        EXPECT_EQ(validator.errors("Shared.xsd", R"(<Cliente xmlns="http://x/2004/07/Shared"><Dados><Nome>a</Nome></Dados>)"
                                                 R"(<Local><Rua xmlns="http://x/2004/07/Other">r</Rua></Local></Cliente>)"),
                  "");
        // The service schema must also validate a response whose result is a type from the
        // imported module.
        EXPECT_EQ(validator.bodyErrors("s.xsd", R"(<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>)"
                                                R"(<oResponse xmlns="urn:s"><oResult><Rua xmlns="http://x/2004/07/Other">r</Rua>)"
                                                R"(</oResult></oResponse></e:Body></e:Envelope>)"),
                  "");
    });
    EXPECT_EQ(status, 0) << output;

    // One XML name in one namespace is one type, across the modules too.
    const std::string twice = "module svc\nimport base.contract\nuri datacontract http://x\n"
                              "namespace datacontract Shared\nclass Pessoa2 : Pessoa element none\n  Nome string\n";
    // Pessoa2 declares the XML name Pessoa in Shared a second time, which the generator must
    // refuse even though the first declaration lives in another file.
    const auto refused = generate({{"svc.contract", twice}, {"base.contract", base}});
    EXPECT_EQ(refused.first, 1);
    EXPECT_NE(refused.second.find("two types are named Pessoa in namespace http://x/2004/07/Shared"), std::string::npos)
        << refused.second;
}

TEST(Generator, NamesThatWouldNotCompileAreRefusedWithTheLine)
{
    const std::string head = "module t\nuri datacontract http://x\nnamespace datacontract A\n";
    // Each case gives a label for the trace, the text appended to the head, and a fragment that
    // the generator's output must contain.
    const struct {
        const char* what;
        std::string members;
        const char* error;
    } cases[] = {
        {"companion of another member", "class C element none\n  Foo int optional\n  Foo_Specified boolean\n",
         "line 6: member Foo_Specified of C makes the C++ name Foo_Specified, as member Foo does"},
        {"setter of another member", "class C element none\n  Nome string\n  setNome string\n", "makes the C++ name setNome"},
        {"two spellings of one identifier", "class C element none\n  a-b string\n  a.b string\n", "makes the C++ name a_b"},
        {"a method every data class has", "class C element none\n  slot int\n", "which every data class has"},
        {"the class's own name", "class C element none\n  C int\n", "which every data class has"},
        {"a keyword as a class", "class union element none\n", "the class name union is reserved in C++"},
        {"two literals of one enumerator", "enum E \"a-b\" \"a.b\"\n", "two literals named a_b"},
        {"an object through an HTTP port",
         "class C element none\nuri service:s urn:s\nnamespace service s\ninterface I {G} http-post\n  operation o\n    param c C\n",
         "line 9: parameter c of an HTTP port must be an input"},
        {"document and HTTP at once", "uri service:s urn:s\nnamespace service s\ninterface I {G} document http-get\n",
         "either document/literal SOAP or an HTTP port"},
        {"a second type of one name, undeclared", "array A of string\narray B : A of int\n",
         "line 5: two types are named A in one namespace"},
        {"the same as a type of other content", "array A of string\narray B : A of int same-as A\n",
         "line 5: B differs in content from A"},
        {"the same as a type of another name", "class C element none\n  x int\nclass D element none same-as C\n  x int\n",
         "line 6: D and C differ in XML name or namespace"},
        {"the same as a type declared later", "class D : C element none same-as C\nclass C element none\n",
         "line 4: D is the same as C, which is not a type declared before it"},
        {"an inline member that is no document", "class C element none\n  x string inline\n",
         ":5: only an xml member can be inline"},
        {"a namespace without method information",
         "uri service:s urn:s\nnamespace service s\ninterface I {G} document no-method-info\n  operation o\n"
         "    param p string nillable\n",
         "line 8: parameter p of o has flags"},
        {"method flags on a parameter",
         "uri service:s urn:s\nnamespace service s\ninterface I {G} document\n  operation o\n"
         "    param p string method=optional\n",
         "method= belongs to the result, not to parameter p"},
        {"an unknown method flag",
         "uri service:s urn:s\nnamespace service s\ninterface I {G} document\n  operation o\n"
         "    returns string method=optional+often\n",
         "unknown flag in method=optional+often"},
        {"method flags without method information",
         "uri service:s urn:s\nnamespace service s\ninterface I {G} document no-method-info\n  operation o\n"
         "    returns string method=optional\n",
         "line 8: the result of o has flags"},
        {"a result name without method information",
         "uri service:s urn:s\nnamespace service s\ninterface I {G} document no-method-info\n  operation o\n"
         "    returns string name=r\n",
         "line 8: the result of o is named oResult"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case must fail with exit status 1 and print its own message. The message is
        // matched as a substring, so a prefix such as the line number is part of what each case
        // checks.
        const auto [status, output] = generate(head + c.members);
        EXPECT_EQ(status, 1);
        EXPECT_NE(output.find(c.error), std::string::npos) << output;
    }
    // Control case: a member named int and one named Foo_, with no member for them to clash with,
    // must generate successfully. This shows the refusals above come from the clashes themselves.
    EXPECT_EQ(generate(head + "class C element none\n  int int\n  Foo_ string\n").first, 0);
}

}  // namespace
}  // namespace zulka::services
