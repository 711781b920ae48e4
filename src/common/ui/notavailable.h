#pragma once

class Prompter;

// The stand-in for a window that a later part of the system provides: a plain
// message that the function is not available yet. Each call names the window
// it stands for, so it can be replaced window by window.
void showNotAvailable(Prompter& prompter, const char* window);
