// The Zelvar program: everything starts in Main.
#include "shell/inicio.h"

int main(int argc, char** argv) { return Main(argc, argv); }
