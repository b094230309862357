#pragma once
#include <string>

#include "engine/core/Json.h"
#include "game/construction/ConstructionTypes.h"

namespace engine {
class Component;
}

// The built pieces' layer and their snap zones' layer (the player's own layers end at 14).
inline constexpr int PieceLayer = 15;
inline constexpr int ZoneLayer = 16;
inline constexpr const char* PieceLayerName = "Construction";
inline constexpr const char* ZoneLayerName = "ConstructionZone";

// The finished construction pieces, one prefab per type ("Piece_<Type>"), and the
// "ConstructionSaveSystem" that spawns them from the save; names the two layers.
void RegisterConstructionPieces();

// "Piece_<Type>".
std::string PieceTemplateName(ConstructionObjectTypes type);
// Whether a piece of this type has a finished-piece template.
bool HasPieceTemplate(ConstructionObjectTypes type);

// What scene dumps show of a piece (type, skin, connections and its zones in flat order, each with
// its group's type, whether it is free, and its installation point's world position and angles)
// and of the scene's construction save (its entry count); null for other components.
engine::Json DescribeConstructionPiece(const engine::Component& component);
