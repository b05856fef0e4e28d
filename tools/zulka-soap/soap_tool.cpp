/*
 * Turns a command line into either a listing of the registered interfaces or one SOAP call. parse
 * collects the options and the name=value parameters into Options, and run sends them to list or
 * to call. call looks up the interface and operation, fills one ValueStorage per parameter from
 * its text, calls the client, and prints the result and the out and in-out parameters as a single
 * XML element. An invalid_argument anywhere counts as a wrong command line and exits with status 2
 * after the usage text; any other exception exits with status 1.
 */
#include "soap_tool.h"

#include "platform/soap/soap_client.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/value_storage.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_tree.h"
#include "platform/soap/xml_writer.h"

#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zulka::soap_tool {

// Printed after the message of every invalid_argument that run catches.
const char* const usage =
    "usage: zulka-soap --endpoint URL [options] <interface> <operation> [name=value ...]\n"
    "       zulka-soap --list\n"
    "Calls one operation of a registered service and prints its answer as XML.\n"
    "  name=value        a parameter: text for numbers, strings, dates and enumerations; an\n"
    "                    element (<x>...</x>, members by their names) for objects and arrays;\n"
    "                    name=@FILE reads the value from FILE\n"
    "  --request FILE    posts the envelope in FILE as it is and prints the raw answer\n"
    "  --user NAME       HTTP basic authentication; the password is read from the\n"
    "                    environment variable ZULKA_SOAP_PASSWORD\n"
    "  --timeout SECONDS the whole exchange (default 60)\n"
    "  --ca-file FILE    trust the certificates in FILE\n"
    "  --insecure        do not verify the peer's TLS certificate\n"
    "  --list            lists the registered interfaces and their operations\n";

namespace {

// When list is set, parse returns early, so interfaceName, operation and values stay empty.
struct Options {
    std::string endpoint;
    std::string request;
    std::string interfaceName;
    std::string operation;
    // Maps each parameter name to its text, with @FILE already replaced by the file's content; if
    // a name is repeated, the last one wins.
    std::map<std::string, std::string> values;
    soap::HttpOptions http;
    bool list = false;
};

// Reads the whole file as bytes. A missing file throws invalid_argument, so it is reported like a
// command-line mistake with exit status 2, including for --request.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::invalid_argument("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Options parse(std::span<const std::string> arguments)
{
    Options options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Consumes the option's value by advancing i, so the outer loop skips it; an option given
        // as the last argument throws.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--endpoint") {
            options.endpoint = value();
        } else if (argument == "--request") {
            options.request = value();
        } else if (argument == "--user") {
            options.http.userName = value();
        } else if (argument == "--timeout") {
            const std::string& seconds = value();
            std::size_t used = 0;
            const double parsed = std::stod(seconds, &used);
            // Rejects trailing text such as "5s" (used is 1, not 2), as well as zero and negative
            // numbers; text that does not start with a number already throws from std::stod.
            if (used != seconds.size() || parsed <= 0)
                throw std::invalid_argument("--timeout takes a number of seconds");
            // For example, 2.5 seconds becomes 2500 milliseconds.
            options.http.timeout = std::chrono::milliseconds(static_cast<long long>(parsed * 1000));
        } else if (argument == "--ca-file") {
            options.http.caFile = value();
        } else if (argument == "--insecure") {
            options.http.verifyPeer = false;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown option " + argument);
        } else {
            positional.push_back(argument);
        }
    }
    // --list takes precedence, so the endpoint and the positionals are not checked.
    if (options.list)
        return options;
    if (options.endpoint.empty())
        throw std::invalid_argument("--endpoint is required");
    if (positional.size() < 2)
        throw std::invalid_argument("name the interface and the operation");
    options.interfaceName = positional[0];
    options.operation = positional[1];
    for (std::size_t i = 2; i < positional.size(); ++i) {
        const auto equals = positional[i].find('=');
        // Splits at the first '=', so "f=a=b" gives the name f and the value "a=b", while "=x" is
        // rejected because the name would be empty.
        if (equals == std::string::npos || equals == 0)
            throw std::invalid_argument("parameters are given as name=value");
        std::string text = positional[i].substr(equals + 1);
        if (!text.empty() && text[0] == '@')
            text = fileText(text.substr(1));
        options.values[positional[i].substr(0, equals)] = std::move(text);
    }
    return options;
}

std::string escaped(const std::string& text)
{
    std::string out;
    soap::XmlBuilder::appendEscaped(out, text);
    return out;
}

// Reads a parameter from the command line's text: an element as it stands, otherwise the text
// as the content of one.
void readParameter(const soap::XmlReader& reader, const soap::ParamInfo& param, const std::string& text,
                   const soap::ValueStorage& storage)
{
    // Text starting with '<' is parsed as XML as it stands; anything else is escaped and wrapped
    // in a <v> element, so "a&b" is read as text.
    const bool element = !text.empty() && text.front() == '<';
    const std::string xml = element ? text : "<v>" + escaped(text) + "</v>";
    const soap::XmlTree tree(xml);
    // Only a SoapError from reading is turned into invalid_argument naming the parameter, which
    // makes bad values exit with status 2.
    try {
        reader.readValue(tree.root(), storage.ref());
    } catch (const soap::SoapError& error) {
        throw std::invalid_argument("parameter " + std::string(param.name) + ": " + error.what());
    }
}

void list(std::ostream& out, const soap::TInvokableClassRegistry& interfaces)
{
    // With an empty registry, the loop below prints nothing after this note.
    if (interfaces.size() == 0)
        out << "No service is registered.\n";
    for (const auto* registration : interfaces.all()) {
        // An HTTP method takes precedence; otherwise the document flag chooses between
        // document/literal and RPC/encoded.
        const std::string style = !registration->httpMethod.empty() ? "HTTP " + registration->httpMethod
                                  : registration->document         ? "document/literal"
                                                                   : "RPC/encoded";
        out << registration->info->name << " (" << style
            << ", " << registration->ns << ")\n";
        for (const auto& operation : registration->info->operations) {
            // Prints lines such as "  Get(id: int, rest (out)): string"; parameters without a type
            // show only their name.
            out << "  " << operation.name << '(';
            for (std::size_t i = 0; i < operation.params.size(); ++i) {
                const auto& param = operation.params[i];
                out << (i == 0 ? "" : ", ") << param.name;
                if (param.type != nullptr)
                    out << ": " << param.type->xmlName;
                if (param.direction != soap::ParamDirection::In)
                    out << (param.direction == soap::ParamDirection::Out ? " (out)" : " (in-out)");
            }
            out << ')';
            if (operation.result != nullptr && operation.result->type != nullptr)
                out << ": " << operation.result->type->xmlName;
            out << '\n';
        }
    }
}

int call(const Options& options, std::ostream& out, const soap::TInvokableClassRegistry& interfaces,
         const soap::TRemotableTypeRegistry& types)
{
    // The interface and the operation are checked before any transport is built, so unknown names
    // never reach the endpoint.
    const auto* registration = interfaces.findByName(options.interfaceName);
    if (registration == nullptr)
        throw std::invalid_argument("no interface " + options.interfaceName + " is registered (see --list)");
    const soap::InterfaceInfo& info = *registration->info;
    const soap::OperationInfo* operation = info.operation(options.operation);
    if (operation == nullptr)
        throw std::invalid_argument(options.interfaceName + " has no operation " + options.operation);

    soap::HttpTransport transport(options.http);
    soap::SoapClient client(options.endpoint, transport, interfaces, types);
    // Raw mode ignores the name=value parameters, posts the file with the operation's SOAP action,
    // and prints the body whatever the status; only a 2xx status exits with 0.
    if (!options.request.empty()) {
        const auto response = client.post(registration->soapAction(options.operation), fileText(options.request));
        out << response.body << '\n';
        return response.status >= 200 && response.status < 300 ? 0 : 1;
    }

    // With unqualified members, the children of an element parameter are matched by their plain
    // names.
    const soap::XmlReader reader(types, soap::MemberForm::Unqualified);
    // Each ValueStorage sits on the heap, so the pointers in arguments stay valid while storages
    // grows; both vectors follow the operation's parameter order.
    std::vector<std::unique_ptr<soap::ValueStorage>> storages;
    std::vector<void*> arguments;
    // Each matched name is erased from this copy, so anything left over names a parameter the
    // operation lacks.
    std::map<std::string, std::string> unused = options.values;
    for (const soap::ParamInfo& param : operation->params) {
        storages.push_back(std::make_unique<soap::ValueStorage>(param.kind, param.type));
        // Every parameter gets storage, including ones not given, which keep the initial value of
        // their ValueStorage.
        arguments.push_back(storages.back()->get());
        const auto given = unused.find(std::string(param.name));
        if (given != unused.end()) {
            // A value named for an Out parameter is consumed without being read, so it raises no
            // error.
            if (param.direction != soap::ParamDirection::Out)
                readParameter(reader, param, given->second, *storages.back());
            unused.erase(given);
        }
    }
    if (!unused.empty())
        throw std::invalid_argument(options.operation + " has no parameter " + unused.begin()->first);
    std::unique_ptr<soap::ValueStorage> result;
    if (operation->result != nullptr)
        result = std::make_unique<soap::ValueStorage>(operation->result->kind, operation->result->type);

    // The same pointers serve as inputs and as outputs, so out and in-out values come back in
    // storages; operations without a result get a null result pointer.
    client.call(info, options.operation, arguments, result != nullptr ? result->get() : nullptr, arguments);

    std::string text;
    soap::XmlBuilder builder(text);
    const soap::XmlWriter writer(types);
    // Every value printed below is written with the nillable flag.
    const std::uint16_t anything = soap::mfNillable;
    const std::string answer = options.operation + "Answer";  // outlives the element, as open() needs
    // Builds, for example, <GetAnswer xmlns:xsi=...> holding the result and then each out and
    // in-out parameter in declaration order.
    builder.open({}, answer);
    builder.attribute("xmlns:xsi", soap::xsiNamespace);
    if (result != nullptr)
        writer.writeValue(builder, result->ref(), {}, operation->result->name, anything);
    for (std::size_t i = 0; i < operation->params.size(); ++i) {
        if (operation->params[i].direction != soap::ParamDirection::In)
            writer.writeValue(builder, storages[i]->ref(), {}, operation->params[i].name, anything);
    }
    builder.close();
    out << text << '\n';
    return 0;
}

}  // namespace

int run(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
        const soap::TInvokableClassRegistry& interfaces, const soap::TRemotableTypeRegistry& types,
        const std::function<std::string(const char*)>& environment)
{
    try {
        Options options = parse(arguments);
        if (options.list) {
            list(out, interfaces);
            return 0;
        }
        // The password is read only when --user is given, and only from the environment.
        if (!options.http.userName.empty())
            options.http.password = environment("ZULKA_SOAP_PASSWORD");
        return call(options, out, interfaces, types);
    } catch (const std::invalid_argument& error) {
        err << "zulka-soap: " << error.what() << '\n' << usage;
        return 2;
    } catch (const std::exception& error) {
        // Other failures, such as those from the transport or the call, print no usage and exit
        // with status 1.
        err << "zulka-soap: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace zulka::soap_tool
