// The program: the game's entry point and nothing else.
#include "game/main_loop.h"

int main() { return WinMain(); }
