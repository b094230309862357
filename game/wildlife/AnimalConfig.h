#pragma once
#include <string>
#include <string_view>

// The settings of one animal kind. Kinds are told apart by identity: one shared record per kind,
// found by its name. Only the name exists so far.
class AnimalConfig {
public:
    std::string Name;

    // The kind's one record, made on first ask; nullptr for an empty name.
    static const AnimalConfig* Find(std::string_view name);
};
