// femplt: the command-line front end of the slab library.
#include "femplt/Cli.h"

int main(int argc, char** argv) {
    return femplt::RunFemplt(argc, argv);
}
