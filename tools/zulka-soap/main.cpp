// zulka-soap: calls an operation of any registered service from the command line.
#include "services/registration.h"
#include "soap_tool.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Services are registered before run so that --list and the name lookups can find them; they
    // are unregistered once run returns.
    zulka::services::registerAll();
    // Skips argv[0], the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = zulka::soap_tool::run(arguments, std::cout, std::cerr, zulka::soap::invokableClassRegistry(),
                                             zulka::soap::remotableTypeRegistry(), [](const char* name) {
                                                 // An unset variable reads as empty text, so run
                                                 // always receives a string.
                                                 const char* value = std::getenv(name);
                                                 return std::string(value != nullptr ? value : "");
                                             });
    zulka::services::unregisterAll();
    return status;
}
