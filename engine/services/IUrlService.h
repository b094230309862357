#pragma once
#include <string>
#include <string_view>

namespace engine {

// Opens links outside the game: web pages and mail.
class IUrlService {
public:
    virtual ~IUrlService() = default;

    virtual void OpenURL(const std::string& url) = 0;

    // Form-style escaping as the common engines do it: letters, digits and "-_.~" stay, a space
    // becomes "+", every other byte of the UTF-8 text becomes %XX (upper-case hex). A literal "+"
    // becomes "%2B", so a caller may turn the "+" into "%20" afterwards (mailto links want that).
    static std::string EscapeURL(std::string_view text);
};

}  // namespace engine
