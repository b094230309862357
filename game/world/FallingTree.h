#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include "game/world/Tree.h"

// Marks a tree's trunk, so a standing tree it falls on knows what hit it.
class FallingTree : public engine::Behaviour {
public:
    void SetTree(::Tree* tree) { _tree = tree; }
    ::Tree* Tree() const { return _tree.Get(); }

private:
    engine::Ref<::Tree> _tree;
};
