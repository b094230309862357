#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {

std::string DemangleTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string name = status == 0 && out ? out.get() : mangled;
    // Readable names leave out the namespace, as log lines name classes.
    auto pos = name.rfind("::");
    if (pos != std::string::npos && name.find('<') == std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace engine
