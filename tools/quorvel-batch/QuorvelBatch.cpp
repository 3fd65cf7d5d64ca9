// quorvel-batch PROJECT.pxl [--save]: runs a project without the main
// window. See BatchCommand.h for what it prints and its exit codes.
#include "BatchCommand.h"
#include "operations/OperationFactory.h"

int wmain(int argc, wchar_t** argv) { return BatchMain(argc - 1, argv + 1, CreateOperation); }
