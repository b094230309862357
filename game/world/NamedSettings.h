#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/storage/Settings.h"

// A settings asset of content/settings read once per name and shared by everything that asks for
// it. `prepare` runs once on the freshly read asset (`loaded` false when the file could not be read
// and the defaults stand), to warn and to fill what the file left out.
template <class T, class Prepare>
std::shared_ptr<const T> LoadNamedSettings(const std::string& name, Prepare prepare) {
    static std::map<std::string, std::shared_ptr<const T>> loaded;
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    auto settings = std::make_shared<T>();
    const bool read = engine::LoadSettings(*settings, name);
    prepare(*settings, read);
    return loaded[name] = settings;
}
