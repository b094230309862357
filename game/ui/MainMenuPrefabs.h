#pragma once

// "MainMenu": the main menu's screen with its save-slot, settings, about and confirmation windows.
void RegisterMainMenuPrefabs();
