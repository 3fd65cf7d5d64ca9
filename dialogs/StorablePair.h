// Whether a project file can hold a replacement pair as it is.
#pragma once
#include "operations/BatchOperationReplace.h"

// True when writing the pair into an operation's block and reading the block
// back gives the same two texts. A line break, the pair separator
// "|replacement:" in the value, a value that reads as one of the operation's
// keys, or characters the ANSI code page lacks all fail.
bool IsStorablePair(const ReplacementPair& pair);
