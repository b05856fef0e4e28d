#pragma once

#include <string>
#include <string_view>

namespace zulka::soap {

// A message body fit for a log: the content of every element and the value of every attribute
// that carries a password is replaced by "***". A password is anything whose local name contains
// "senha" or "password" in any case (`Senha`, `SenhaCertificado`, `pPassword`) or is `pHashAut`.
// The runtime itself logs nothing; whoever logs a request or response logs this.
std::string redactedForLog(std::string_view body);

// The same for what a plain HTTP port sends: a path with a query string or a form body. The
// value of every field named as above becomes "***".
std::string redactedFieldsForLog(std::string_view pathOrForm);

}  // namespace zulka::soap
