#pragma once
// Puts the shell into the start-up sequence: the initialisation loads the main window (whose load
// makes the SERVER/CLIENT check) and the start ends by showing the backdrop MDI_Main.
void InstallaShell();
