#pragma once
#include "game/shell/SingletonBehaviour.h"

// The ordered list of every item definition of a gameplay scene; an item's index is its saved id.
class ItemsList : public SingletonBehaviour<ItemsList> {};
