// vardex-gui: the desktop window.
#include "app/window.h"

int main(int argc, char** argv) { return vardex::app::RunWindow(argc, argv); }
