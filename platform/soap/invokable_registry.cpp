/*
 * Holds the binding settings of each interface, keyed by the address of its InterfaceInfo
 * descriptor, plus lookups over that descriptor. Each Register call creates the interface's entry
 * on first use through registration(), so the calls may come in any order, and method and
 * parameter calls first check the operation against the descriptor through method(). Readers look
 * entries up by descriptor with find or get, by name with findByName, or take all of them sorted
 * by name. invokableClassRegistry hands out the single process-wide instance.
 */
#include "platform/soap/invokable_registry.h"

#include <algorithm>

#include "platform/soap/attribute_list.h"
#include "platform/soap/soap_error.h"

namespace zulka::soap {

// A linear scan in declaration order: with duplicate names the first one wins, and an unknown name
// gives null.
const OperationInfo* InterfaceInfo::operation(std::string_view operationName) const noexcept
{
    for (const auto& op : operations) {
        if (op.name == operationName)
            return &op;
    }
    return nullptr;
}

std::string InterfaceRegistration::soapAction(std::string_view operation) const
{
    static constexpr std::string_view placeholder = "%operationName%";
    std::string action = actionPattern;
    // Every occurrence is replaced, and the search resumes after the inserted text so an operation
    // name containing the placeholder is not replaced again: "urn:svc/%operationName%" with
    // "Query" gives "urn:svc/Query"; an empty pattern gives an empty action.
    for (auto at = action.find(placeholder); at != std::string::npos;
         at = action.find(placeholder, at + operation.size()))
        action.replace(at, placeholder.size(), operation);
    return action;
}

const MethodRegistration* InterfaceRegistration::method(std::string_view operation) const
{
    // The transparent std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    const auto found = methods.find(operation);
    return found == methods.end() ? nullptr : &found->second;
}

const ParamRegistration* InterfaceRegistration::param(std::string_view operation,
                                                      std::string_view name) const
{
    // Null when either the operation or the parameter has no registration.
    const auto* registered = method(operation);
    if (registered == nullptr)
        return nullptr;
    const auto found = registered->params.find(name);
    return found == registered->params.end() ? nullptr : &found->second;
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& info, std::string_view ns,
                                                std::string_view encoding)
{
    // Calling this again for the same descriptor overwrites ns and encoding and leaves the other
    // fields as they are.
    auto& entry = registration(info);
    entry.ns = ns;
    entry.encoding = encoding;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& info,
                                                        std::string_view pattern)
{
    registration(info).actionPattern = pattern;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& info,
                                                    InvokeOption option)
{
    // The document flag and the HTTP method are separate fields, so one call of each kind records
    // both, and a later HTTP option replaces an earlier method.
    auto& registered = registration(info);
    if (option == InvokeOption::ioDocument)
        registered.document = true;
    else
        registered.httpMethod = option == InvokeOption::ioHttpGet ? "GET" : "POST";
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& info,
                                                 std::string_view operation,
                                                 std::string_view externalName,
                                                 std::string_view attributes,
                                                 std::uint16_t resultFlags)
{
    // method() throws for an operation the descriptor lacks before any entry is created.
    auto& entry = method(info, operation);
    entry.externalName = externalName;
    // With no ReturnName attribute the return name becomes empty.
    entry.returnName = AttributeList::parse(attributes).value("ReturnName").value_or("");
    entry.resultFlags = resultFlags;
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& info,
                                                std::string_view operation,
                                                std::string_view param,
                                                std::string_view /*externalTypeName*/,
                                                std::string_view attributes,
                                                std::uint16_t flags)
{
    const auto list = AttributeList::parse(attributes);
    // The parameter entry is created on first use; only the operation is checked against the
    // descriptor, not the parameter name, and every call rewrites all three fields, so an absent
    // attribute resets its field to empty.
    auto& entry = method(info, operation).params[std::string(param)];
    entry.ns = list.value("Namespace").value_or("");
    entry.itemName = list.value("ArrayItemName").value_or("");
    entry.flags = flags;
}

void TInvokableClassRegistry::UnRegisterInterface(const InterfaceInfo& info)
{
    // Erasing an unregistered descriptor does nothing; pointers handed out earlier by find, get or
    // all for this interface no longer refer to live entries afterwards.
    interfaces_.erase(&info);
}

const InterfaceRegistration* TInvokableClassRegistry::find(const InterfaceInfo& info) const
{
    const auto found = interfaces_.find(&info);
    return found == interfaces_.end() ? nullptr : &found->second;
}

const InterfaceRegistration& TInvokableClassRegistry::get(const InterfaceInfo& info) const
{
    if (const auto* entry = find(info))
        return *entry;
    throw SoapError("interface " + std::string(info.name) + " is not registered");
}

InterfaceRegistration& TInvokableClassRegistry::registration(const InterfaceInfo& info)
{
    // Entries are keyed by address, so two descriptor objects with the same name are separate
    // entries; the back-pointer lets findByName and all reach the name.
    auto& entry = interfaces_[&info];
    entry.info = &info;
    return entry;
}

MethodRegistration& TInvokableClassRegistry::method(const InterfaceInfo& info,
                                                    std::string_view operation)
{
    // Rejects an unknown operation with a SoapError naming the interface and the operation.
    if (info.operation(operation) == nullptr)
        throw SoapError("interface " + std::string(info.name) + " has no operation " +
                        std::string(operation));
    return registration(info).methods[std::string(operation)];
}

TInvokableClassRegistry& invokableClassRegistry()
{
    // A function-local static is constructed on its first call, so registration code run during
    // other files' static initialisation finds it ready.
    static TInvokableClassRegistry registry;
    return registry;
}

const InterfaceRegistration* TInvokableClassRegistry::findByName(std::string_view name) const
{
    // Hash order decides which entry wins when two registered interfaces share a name.
    for (const auto& [info, registration] : interfaces_) {
        if (info->name == name)
            return &registration;
    }
    return nullptr;
}

std::vector<const InterfaceRegistration*> TInvokableClassRegistry::all() const
{
    std::vector<const InterfaceRegistration*> registrations;
    for (const auto& [info, registration] : interfaces_)
        registrations.push_back(&registration);
    // Sorting by name makes the result independent of hash order.
    std::sort(registrations.begin(), registrations.end(),
              [](const auto* a, const auto* b) { return a->info->name < b->info->name; });
    return registrations;
}

}  // namespace zulka::soap
