// The postal-code service's peer: a server that gSOAP generates from the WSDL our generator wrote
// for ISDMCep (RPC/encoded). Each operation answers with what it read: in-out parameters come
// back changed, output parameters are derived from the inputs.
#include "soapH.h"
#include "ISDMCepBinding.nsmap"
#include "peer_serve.h"

#include <string>

namespace {

// This wraps a string in the xsd:string subtype of xsd__anyType, so it can stand wherever the
// encoded interface sends a variant.
xsd__anyType* text(soap* context, const std::string& value)
{
    auto* result = soap_new_xsd__string_(context);
    result->__item = value;
    return result;
}

// An in-out variant as the peer sends it back: a text tells what it received.
xsd__anyType* received(soap* context, const xsd__anyType* value)
{
    // A nil variant stays nil, so the client reads the in-out parameter back as empty.
    if (value == nullptr)
        return nullptr;
    // The received variant's type is told by its dynamic class. An int 5 comes back as "int 5" and
    // a string "x" as "string x"; any other type, for example a long or a double, comes back as
    // "other".
    if (const auto* number = dynamic_cast<const xsd__int_*>(value))
        return text(context, "int " + std::to_string(number->__item));
    if (const auto* string = dynamic_cast<const xsd__string_*>(value))
        return text(context, "string " + string->__item);
    return text(context, "other");
}

// Every field except the municipality code and the state comes from the arguments, so the test can
// see which input reached which field.
aws__CepStruct* record(soap* context, const std::string& cep, const std::string& endereco, const std::string& bairro)
{
    auto* result = soap_new_aws__CepStruct(context);
    result->cod_USCOREmunic = "3550308";
    result->cep = cep;
    result->endereco = endereco;
    result->uf = "SP";
    result->nome_USCOREmunic = "São Paulo";
    result->bairro = bairro;
    return result;
}

// An encoded array of the records, as the service answers.
CepStructArray* records(soap* context, int count)
{
    // __size keeps the requested count, but the pointer block always has at least one slot, so a
    // count of 0 still allocates. The caller fills each slot.
    auto* array = soap_new_CepStructArray(context);
    array->__size = count;
    array->__ptr = static_cast<aws__CepStruct**>(soap_malloc(context, sizeof(aws__CepStruct*) * (count > 0 ? count : 1)));
    return array;
}

}  // namespace

// The return value names the provider and whether a delta arrived. OwnerData goes back through
// received, and ErrorCount is MaxErrors plus one, so 2 comes back as 3.
int cep__AS_USCOREApplyUpdates(soap* context, std::string ProviderName, xsd__anyType* Delta, int MaxErrors,
                               xsd__anyType* OwnerData, cep__AS_USCOREApplyUpdatesResponse& response)
{
    response.return_ = text(context, ProviderName + " applied " + (Delta != nullptr ? "a delta" : "nothing"));
    response.OwnerData = received(context, OwnerData);
    response.ErrorCount = MaxErrors + 1;
    return SOAP_OK;
}

// RecsOut doubles Count, so 21 gives 42. The return value joins the provider, the options and the
// command with '|'.
int cep__AS_USCOREGetRecords(soap* context, std::string ProviderName, int Count, int Options, std::string CommandText,
                             xsd__anyType* Params, xsd__anyType* OwnerData, cep__AS_USCOREGetRecordsResponse& response)
{
    response.return_ = text(context, ProviderName + "|" + std::to_string(Options) + "|" + CommandText);
    response.Params = received(context, Params);
    response.OwnerData = received(context, OwnerData);
    response.RecsOut = Count * 2;
    return SOAP_OK;
}

// The response itself is the returned variant. soap_strdup places the text in the context's
// memory, which outlives the handler until the reply is sent.
int cep__AS_USCOREDataRequest(soap* context, std::string ProviderName, xsd__anyType* Data, xsd__anyType& response)
{
    response.__item = soap_strdup(context, (ProviderName + (Data != nullptr ? " with data" : " without data")).c_str());
    return SOAP_OK;
}

int cep__AS_USCOREGetProviderNames(soap* context, xsd__anyType& response)
{
    response.__item = soap_strdup(context, "dspCep");
    return SOAP_OK;
}

// The provider comes back as the return value, and OwnerData is described by received.
int cep__AS_USCOREGetParams(soap* context, std::string ProviderName, xsd__anyType* OwnerData,
                            cep__AS_USCOREGetParamsResponse& response)
{
    response.return_ = text(context, ProviderName);
    response.OwnerData = received(context, OwnerData);
    return SOAP_OK;
}

// The return value describes the row received. OwnerData is replaced by a text naming the
// provider, the request type and whether owner data arrived.
int cep__AS_USCORERowRequest(soap* context, std::string ProviderName, xsd__anyType* Row, int RequestType,
                             xsd__anyType* OwnerData, cep__AS_USCORERowRequestResponse& response)
{
    response.return_ = received(context, Row);
    response.OwnerData = text(context, ProviderName + " " + std::to_string(RequestType) + " " +
                                           (OwnerData == nullptr ? "no owner data" : "with owner data"));
    return SOAP_OK;
}

// The operation has no return value. Params comes back as the provider and the command, and
// OwnerData echoes the received owner data, or the received Params when owner data was nil.
int cep__AS_USCOREExecute(soap* context, std::string ProviderName, std::string CommandText, xsd__anyType* Params,
                          xsd__anyType* OwnerData, cep__AS_USCOREExecuteResponse& response)
{
    response.Params = text(context, ProviderName + ": " + CommandText);
    response.OwnerData = received(context, OwnerData != nullptr ? OwnerData : Params);
    return SOAP_OK;
}

// A single record whose endereco carries the hash. bairro is "sem info" when pInfo arrived empty
// and pInfo itself otherwise.
int cep__ConsultaCep(soap* context, std::string pHashAut, std::string cep, std::string pInfo,
                     cep__ConsultaCepResponse& response)
{
    response.return_ = records(context, 1);
    response.return_->__ptr[0] = record(context, cep, "hash " + pHashAut, pInfo.empty() ? "sem info" : pInfo);
    return SOAP_OK;
}

// The reply holds limit records, numbered from 0: record 2 has cep "01312-000" and endereco plus "
// 2". nome_munic joins the municipality, state, hash and info with '/'.
int cep__ConsultaEndereco(soap* context, std::string pHashAut, std::string endereco, std::string bairro,
                          std::string nome_USCOREmunic, std::string uf, int limit, std::string pInfo,
                          cep__ConsultaEnderecoResponse& response)
{
    response.return_ = records(context, limit);
    for (int i = 0; i < limit; ++i) {
        auto* found = record(context, "0131" + std::to_string(i) + "-000", endereco + " " + std::to_string(i), bairro);
        found->nome_USCOREmunic = nome_USCOREmunic + "/" + uf + "/" + pHashAut + "/" + pInfo;
        response.return_->__ptr[i] = found;
    }
    return SOAP_OK;
}

// servePeer interprets the command line and serves the operations defined above.
int main(int argc, char** argv)
{
    return servePeer(argc, argv);
}
