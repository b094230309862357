#pragma once
#include <string>

// What the parts of the save system share (SaveSystem*.cpp); nothing outside them includes it.
namespace save_system_detail {

inline constexpr const char* kMainMenuScene = "Main_Menu";

// "Class::Method" as the event names a handler; the reason names it "Class.Method".
inline std::string ListenerName(const std::string& handler) {
    auto at = handler.rfind("::");
    if (at == std::string::npos) return handler;
    return handler.substr(0, at) + "." + handler.substr(at + 2);
}

}  // namespace save_system_detail
