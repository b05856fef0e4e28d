#pragma once

// What the NF-e, MDF-e and CT-e peers share; include after the peer's soapH.h.
#include <cstdint>
#include <string>

inline std::string* textValue(soap* context, const std::string& value)
{
    std::string* text = soap_new_std__string(context);
    *text = value;
    return text;
}

inline int* intValue(soap* context, int value)
{
    int* number = soap_new_int(context);
    *number = value;
    return number;
}

inline bool* boolValue(soap* context, bool value)
{
    bool* flag = soap_new_bool(context);
    *flag = value;
    return flag;
}

// What the peer read, as text the test compares: a value, "-" for an absent element.
inline std::string seen(const std::string* value) { return value == nullptr ? "-" : *value; }
inline std::string seen(const int* value) { return value == nullptr ? "-" : std::to_string(*value); }

// The size and a sum of the bytes of an uploaded file.
inline std::string fileSummary(const xsd__base64Binary* file)
{
    if (file == nullptr)
        return "-";
    std::uint32_t sum = 0;
    for (int i = 0; i < file->__size; ++i)
        sum = sum * 31 + file->__ptr[i];
    return std::to_string(file->__size) + ":" + std::to_string(sum);
}

// An upload: answers with the size and sum of the file it read.
#define ZULKA_PEER_UPLOAD(Operation)                                                                   \
    int __svc__##Operation(soap* context, _svc__##Operation* request, _svc__##Operation##Response& response) \
    {                                                                                                  \
        auto* result = soap_new_voz__RetornoOfstring(context);                                         \
        result->Objeto = textValue(context, fileSummary(request->arquivo));                            \
        result->Status = boolValue(context, true);                                                     \
        response.Operation##Result = result;                                                           \
        return SOAP_OK;                                                                                \
    }

// An operation the peer's table does not call.
#define ZULKA_PEER_NOT_SERVED(Operation)                                                  \
    int __svc__##Operation(soap*, _svc__##Operation*, _svc__##Operation##Response&)       \
    {                                                                                     \
        return SOAP_NO_METHOD;                                                            \
    }
