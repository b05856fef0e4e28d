// Hostile and unusual documents a peer can send, each with what the reader must make of it:
// refused with a clear error that names no content, or read exactly.
#include "catalog_fixture.h"
#include "platform/soap/date_time.h"
#include "platform/soap/decimal.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"
#include "services/contracts/contracts.h"
#include "services/registration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace zulka::services {
namespace {

using namespace contracts;

// Namespace that the Pessoa2 members must be in. The root built by pessoa() makes it the default
// namespace, so unprefixed children fall into it, and the "members in another namespace" case
// moves the children out of it.
const std::string pessoasNs = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas";
// Bound to prefix i in every root built here, so the reader treats i:nil as the XML Schema
// instance nil attribute.
const std::string xsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// A Pessoa whose members are given by body.
std::string pessoa(const std::string& body)
{
    // Body is pasted in verbatim with no escaping. Raw bytes, entity references and stray markup
    // therefore reach the reader exactly as each case wrote them.
    return R"(<Pessoa xmlns=")" + pessoasNs + R"(" xmlns:i=")" + xsiNs + R"(">)" + body + "</Pessoa>";
}

// The contract namespace is the fixed data-contract prefix followed by path. For example, path
// "Dominio.ObjetosDeValor.Embarcador.CTe" gives
// ".../2004/07/Dominio.ObjetosDeValor.Embarcador.CTe" as the default namespace of root.
std::string inNamespace(const std::string& root, const std::string& path, const std::string& body)
{
    return "<" + root + R"( xmlns="http://schemas.datacontract.org/2004/07/)" + path + R"(" xmlns:i=")" + xsiNs +
           R"(">)" + body + "</" + root + ">";
}

// The root read as types::CTeSubstituicao2. Its Emitente member is where the floating-point
// spellings (inf, nan, 1e-400, .5E1) are tried.
std::string cte(const std::string& body)
{
    return inNamespace("CTeSubstituicao", "Dominio.ObjetosDeValor.Embarcador.CTe", body);
}

// The root read as types::Certificado2. Its DataFim member carries the dateTime edge cases such as
// year 0000 and 24:00.
std::string certificado(const std::string& body)
{
    return inNamespace("Certificado", "Dominio.ObjetosDeValor.Embarcador.Pessoas", body);
}

// Widens each byte into a 16-bit code unit, which is right only for ASCII input, behind a
// byte-order mark. For example, little endian turns "<a" into the mark followed by '<',0,'a',0.
std::string utf16(const std::string& ascii, bool bigEndian)
{
    // The byte-order mark is the only thing that tells the reader which byte order follows. The
    // big-endian case declares no encoding, so it depends on this mark alone.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        // Each pair is built from a two-character initializer list, so the zero byte is kept.
        // Building from a C string would stop at it.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

using HostileDocuments = CatalogTest;

// Every case must throw soap::SoapError whose message contains the case's fragment. A document
// that is read without error counts as a failure.
TEST_F(HostileDocuments, WhatIsNotWellFormedOrBreaksTheContractIsRefused)
{
    std::string foreignPrefixes = R"(<Pessoa xmlns=")" + pessoasNs + R"(")";
    // In "duplicate attribute by namespace", x and y are bound to the same URI, so x:a and y:a are
    // one expanded name. In "markup after the root", the trailing comment is allowed and only the
    // <x/> element is refused.
    const struct {
        const char* what;
        std::string xml;
        const soap::ClassInfo& type;
        const char* error;
    } cases[] = {
        {"undeclared entity", pessoa("<Email>&nbsp;</Email>"), types::Pessoa2, "undeclared entity"},
        {"reference to NUL", pessoa("<Email>ab&#0;cd</Email>"), types::Pessoa2, "does not allow"},
        {"reference to a control character", pessoa("<Email>&#1;</Email>"), types::Pessoa2, "does not allow"},
        {"reference to a surrogate", pessoa("<Email>&#xD800;</Email>"), types::Pessoa2, "does not allow"},
        {"reference beyond Unicode", pessoa("<Email>&#x110000;</Email>"), types::Pessoa2, "outside Unicode"},
        {"raw control byte", pessoa("<Email>a\x01</Email>"), types::Pessoa2, "does not allow"},
        {"raw U+FFFE", pessoa("<Email>\xEF\xBF\xBE</Email>"), types::Pessoa2, "does not allow"},
        {"invalid UTF-8 in text", pessoa("<Email>\xC3\x28</Email>"), types::Pessoa2, "not UTF-8"},
        {"overlong UTF-8", pessoa("<Email>\xC0\xAF</Email>"), types::Pessoa2, "not UTF-8"},
        {"invalid UTF-8 in a name", pessoa("<Em\xFF" "ail>a</Em\xFF" "ail>"), types::Pessoa2, "not UTF-8"},
        {"two root elements", pessoa("") + pessoa(""), types::Pessoa2, "a second root element"},
        {"duplicate attribute", R"(<Pessoa xmlns=")" + pessoasNs + R"(" a="1" a="2"/>)", types::Pessoa2, "given twice"},
        {"duplicate attribute by namespace", R"(<Pessoa xmlns=")" + pessoasNs + R"(" xmlns:x="urn:a" xmlns:y="urn:a" x:a="1" y:a="2"/>)",
         types::Pessoa2, "given twice"},
        {"text after the root", pessoa("") + "junk", types::Pessoa2, "text after the root"},
        {"markup after the root", pessoa("") + "<!-- fine --><x/>", types::Pessoa2, "a second root element"},
        {"']]>' in text", pessoa("<Email>a]]>b</Email>"), types::Pessoa2, "']]>'"},
        {"'<' in an attribute", R"(<Pessoa xmlns=")" + pessoasNs + R"(" a="<"/>)", types::Pessoa2, "'<'"},
        {"'--' in a comment", pessoa("<!-- a -- b -->"), types::Pessoa2, "'--'"},
        {"unsupported encoding", R"(<?xml version="1.0" encoding="EBCDIC-US"?>)" + pessoa(""), types::Pessoa2,
         "unsupported encoding"},
        {"UTF-16 declared on UTF-8", R"(<?xml version="1.0" encoding="UTF-16"?>)" + pessoa(""), types::Pessoa2, "UTF-16"},
        {"declaration not at the start", " <?xml version=\"1.0\"?>" + pessoa(""), types::Pessoa2, "not at the start"},
        {"nil on a member that is not nillable", pessoa(R"(<CodigoAtividade i:nil="true"/>)"), types::Pessoa2,
         "CodigoAtividade is nil but not nillable"},
        {"two signs", pessoa("<CodigoAtividade>+-5</CodigoAtividade>"), types::Pessoa2, "CodigoAtividade does not hold"},
        {"inf", cte("<Emitente>inf</Emitente>"), types::CTeSubstituicao2, "Emitente does not hold"},
        {"nan", cte("<Emitente>nan</Emitente>"), types::CTeSubstituicao2, "Emitente does not hold"},
        {"Infinity", cte("<Emitente>Infinity</Emitente>"), types::CTeSubstituicao2, "Emitente does not hold"},
        {"hexadecimal double", cte("<Emitente>0x1p3</Emitente>"), types::CTeSubstituicao2, "Emitente does not hold"},
        {"enumeration literal with blanks", pessoa("<IndicadorIE> NaoContribuinte </IndicadorIE>"), types::Pessoa2,
         "IndicadorIE does not hold"},
        {"year 0000", certificado("<DataFim>0000-01-01T00:00:00</DataFim>"), types::Certificado2,
         "DataFim does not hold a valid dateTime"},
        {"24:00 with minutes", certificado("<DataFim>2024-01-01T24:00:01</DataFim>"), types::Certificado2,
         "DataFim does not hold a valid dateTime"},
        {"members in another namespace",
         R"(<a:Pessoa xmlns:a=")" + pessoasNs + R"(" xmlns:b="urn:renamed"><b:Email>x</b:Email><b:Codigo>1</b:Codigo></a:Pessoa>)",
         types::Pessoa2, "another namespace"},
        {"undeclared prefix on an attribute", R"(<Pessoa xmlns=")" + pessoasNs + R"(" p:a="1"/>)", types::Pessoa2,
         "not declared"},
        {"prefix bound to nothing", R"(<Pessoa xmlns=")" + pessoasNs + R"(" xmlns:p=""/>)", types::Pessoa2, "empty namespace"},
        {"unpaired surrogate in UTF-16", utf16("<a/>", false) + std::string("\x00\xD8", 2), types::Pessoa2, "surrogate"},
    };
    // Each case reads with a fresh XmlReader, so no state carries over from an earlier refused
    // document.
    for (const auto& c : cases) {
        // Tags any failure with the case label. Without it, a failing iteration could not be told
        // apart from the others.
        SCOPED_TRACE(c.what);
        try {
            // The read object is discarded; only whether the call throws matters here.
            soap::XmlReader().readDocument(c.xml, c.type);
            // Reached only when readDocument returned normally, meaning a hostile document was
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const soap::SoapError& error) {
            // The expected fragment is matched as a substring, so the message may add context such
            // as the element name or position around it.
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

TEST_F(HostileDocuments, ErrorsNameTheElementAndNeverQuoteItsContent)
{
    // Each tuple holds the document, a pointer to the contract to read it as, and the fragment the
    // error must contain.
    for (const auto& [xml, type, element] :
         {std::tuple{inNamespace("Equipamento", "Dominio.ObjetosDeValor.Embarcador.Frota",
                                 "<CapacidadeTanque>s3cr3t</CapacidadeTanque>"),
                     &types::Equipamento2, "CapacidadeTanque"},
          std::tuple{certificado("<DataFim>s3cr3t</DataFim>"), &types::Certificado2, "DataFim"},
          std::tuple{pessoa("<Cliente>s3cr3t</Cliente>"), &types::Pessoa2, "Cliente"},
          std::tuple{pessoa("<Email>s3cr3t&bogus;</Email>"), &types::Pessoa2, "line 1"}}) {
        try {
            soap::XmlReader().readDocument(xml, *type);
            // The message names the element, so a wrongly accepted case can be identified.
            ADD_FAILURE() << "accepted " << element;
        } catch (const soap::SoapError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(element), std::string::npos) << message;
            // The content must never be quoted, even partially, since the whole marker is searched
            // for.
            EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
            // The undeclared entity name counts as content too, not just the element text.
            EXPECT_EQ(message.find("bogus"), std::string::npos) << message;
        }
    }
}

// Besides the table of Pessoa2 cases, the end of this test checks floating-point range limits and
// a 24:00 time on the other contracts.
TEST_F(HostileDocuments, UnusualButValidDocumentsAreReadExactly)
{
    // Builds one start tag with 40,000 distinct prefix declarations, each bound to its own URI.
    std::string manyPrefixes = R"(<Pessoa xmlns=")" + pessoasNs + R"(")";
    std::string foreignChildren;
    // i % 4 == 0 adds a child for i = 0, 4, ..., 39996, which gives 10,000 elements in foreign
    // namespaces.
    for (int i = 0; i < 40000; ++i) {
        manyPrefixes += " xmlns:p" + std::to_string(i) + "=\"urn:p" + std::to_string(i) + "\"";
        if (i % 4 == 0)
            foreignChildren += "<p" + std::to_string(i) + ":x>y</p" + std::to_string(i) + ":x>";
    }
    // Email comes after all 10,000 foreign children, so the reader must skip each of them to reach
    // it.
    manyPrefixes += ">" + foreignChildren + "<Email>last</Email></Pessoa>";

    // Each case pairs a document with a check run on the Pessoa2 read from it.
    const struct {
        const char* what;
        std::string xml;
        // In the line-ends case, &#13; yields a literal CR that survives, while raw CR LF and a
        // lone CR each become LF. The CDATA section passes "<&>" through untouched, and &#x1F600;
        // becomes a four-byte UTF-8 sequence.
        std::function<void(const Pessoa2&)> check;
    } cases[] = {
        {"blank text", pessoa("<Email> </Email><Codigo>\t\n</Codigo>"),
         [](const Pessoa2& p) {
             // Whitespace-only text is kept exactly, not trimmed and not treated as absent.
             EXPECT_EQ(p.Email(), " ");
             // Tab and newline survive too, so blanks are not collapsed for string members.
             EXPECT_EQ(p.Codigo(), "\t\n");
         }},
        {"references, CDATA and line ends", pessoa("<Email>a&#13;b\r\nc\rd<![CDATA[<&>]]>&#x1F600;&lt;</Email>"),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "a\rb\nc\nd<&>\xF0\x9F\x98\x80<"); }},
        {"comments and instructions between members", pessoa("<Email>a<!-- x -->b<?pi data?>c</Email>"),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "abc"); }},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + pessoa("<Email>a\xE7\xE3o</Email>"),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "a\xC3\xA7\xC3\xA3o"); }},
        {"UTF-16 little endian", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + pessoa("<Email>x</Email>"), false),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "x"); }},
        {"UTF-16 big endian", utf16(pessoa("<Email>y</Email>"), true),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "y"); }},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + pessoa("<Email>z</Email>"),
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "z"); }},
        {"nil on nillable values", pessoa(R"(<ExigeAgendamento i:nil="true"/><IndicadorIE i:nil="1"/><Email i:nil="true"/>)"),
         [](const Pessoa2& p) {
             // A nil element still counts as specified, and nil is reported separately from the
             // value.
             EXPECT_TRUE(p.ExigeAgendamento_Specified());
             EXPECT_TRUE(p.ExigeAgendamento_Nil());
             // i:nil="1" is taken as true, the same as "true".
             EXPECT_TRUE(p.IndicadorIE_Nil());
             EXPECT_TRUE(p.Email_Nil());
             // GerarCIOT never appears in the document, so it is not nil.
             EXPECT_FALSE(p.GerarCIOT_Nil());
         }},
        {"numbers with blanks and a plus sign", pessoa("<CodigoAtividade> +0042\n</CodigoAtividade><Cliente> 1 </Cliente>"),
         [](const Pessoa2& p) {
             // Numbers tolerate surrounding blanks, a single plus sign and leading zeros: "
             // +0042\n" gives 42. The refused cases show that "+-5" and an enumeration literal
             // padded with blanks are not accepted.
             EXPECT_EQ(p.CodigoAtividade(), 42);
             // " 1 " is read as boolean true after the blanks are dropped.
             EXPECT_TRUE(p.Cliente());
         }},
        {"40,000 prefix declarations and foreign children", manyPrefixes,
         [](const Pessoa2& p) { EXPECT_EQ(p.Email(), "last"); }},
    };
    // Unlike the refusal table, every document here must be read without any SoapError.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // read comes from the fixture and returns something that is dereferenced to give the
            // Pessoa2 the check inspects.
            c.check(*read<Pessoa2>(c.xml, types::Pessoa2));
        } catch (const soap::SoapError& error) {
            // Turns an unexpected refusal into a test failure carrying the reader's message.
            ADD_FAILURE() << error.what();
        }
    }

    // 1e-400 is below the smallest double and underflows to 0.0. It is accepted, not refused the
    // way "inf" is.
    const auto substituicao = read<CTeSubstituicao2>(cte("<Emitente>1e-400</Emitente>"), types::CTeSubstituicao2);
    EXPECT_EQ(substituicao->Emitente(), 0.0);
    // -1e400 overflows to negative infinity and is accepted, although the literal spellings inf
    // and Infinity are refused.
    EXPECT_TRUE(std::isinf(read<CTeSubstituicao2>(cte("<Emitente>-1e400</Emitente>"), types::CTeSubstituicao2)->Emitente()));
    // A mantissa with no leading digit and an uppercase exponent: ".5E1" is 0.5 × 10 = 5.0.
    EXPECT_EQ(read<CTeSubstituicao2>(cte("<Emitente>.5E1</Emitente>"), types::CTeSubstituicao2)->Emitente(), 5.0);
    // 24:00:00 is accepted and written back unchanged rather than rolled over to the next day,
    // while 24:00:01 is refused.
    EXPECT_EQ(read<Certificado2>(certificado("<DataFim>2024-01-01T24:00:00</DataFim>"), types::Certificado2)
                  ->DataFim()->toString(),
              "2024-01-01T24:00:00");
}

TEST_F(HostileDocuments, BlanksAndNilSurviveARoundTrip)
{
    // The object mixes a blank string, two nil members and an explicit false, to check that each
    // state survives write then read.
    Pessoa2 sent;
    sent.setEmail(" ");
    sent.setExigeAgendamentoNil();
    sent.setIndicadorIENil();
    sent.setGerarCIOT(false);
    // write comes from the fixture and yields the full XML text of the object.
    const std::string xml = write(sent);
    // A nil member is written as an empty element carrying xsi:nil="true", under the q1 prefix.
    EXPECT_NE(xml.find(R"(<q1:ExigeAgendamento xsi:nil="true"/>)"), std::string::npos) << xml;
    // An explicitly set false is written out, not omitted as if unset.
    EXPECT_NE(xml.find(R"(<q1:GerarCIOT>false</q1:GerarCIOT>)"), std::string::npos) << xml;

    // Reads back the exact text just written.
    const auto received = read<Pessoa2>(xml, types::Pessoa2);
    // The single blank in Email survives the round trip.
    EXPECT_EQ(received->Email(), " ");
    EXPECT_TRUE(received->ExigeAgendamento_Nil());
    EXPECT_TRUE(received->IndicadorIE_Nil());
    EXPECT_FALSE(received->GerarCIOT_Nil());
    // Writing the received object must reproduce the same text byte for byte, so reading loses
    // nothing the writer depends on.
    EXPECT_EQ(write(*received), xml);

    // Setting a value clears nil.
    received->setExigeAgendamento(true);
    // Checked after the setter, so the value and the nil flag are not both in force.
    EXPECT_FALSE(received->ExigeAgendamento_Nil());
}

// Each text holds a character that XML 1.0 cannot carry: the U+FFFE and U+FFFF noncharacters, a
// control character, and a UTF-8-encoded surrogate. These mirror what the reader refuses.
TEST_F(HostileDocuments, TheWriterRefusesCharactersXmlCannotCarry)
{
    for (const char* text : {"\xEF\xBF\xBE", "\xEF\xBF\xBF", "\x01", "\xED\xA0\x80"}) {
        // A fresh Pessoa2 for each text, so only Email differs between iterations.
        Pessoa2 pessoa;
        pessoa.setEmail(text);
        // The writer refuses outright instead of producing a document the reader would reject.
        EXPECT_THROW(write(pessoa), soap::SoapError);
    }
}

}  // namespace
}  // namespace zulka::services
