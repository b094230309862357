#pragma once

// The shared screens of the game shell: the yes/no confirmation dialog.
void RegisterWindowPrefabs();
