#pragma once
namespace engine {
class GameObject;
class World;
}  // namespace engine

// The card a new game opens on: the first location's dusk colour, a campfire, the game's name and
// "Loading". The start scene shows it while it decides where play begins, and the first
// location keeps it up until its cutscene (or the scene itself) is ready, so the first thing a
// player sees is never an empty black window.
//
// Builds the card as a widget "LoadingCard" filling `parent` (a canvas or a widget on one) and
// returns it.
engine::GameObject* BuildLoadingCard(engine::World& world, engine::GameObject* parent);
