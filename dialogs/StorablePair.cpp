/*
 * Checks a replacement pair by round trip: writes it into a throwaway operation's block in memory,
 * reads the block back into a second operation, and compares the texts.
 */
#include "dialogs/StorablePair.h"

#include "engine/ProjectText.h"

#include <sstream>

bool IsStorablePair(const ReplacementPair& pair) {
    BatchOperationReplace written;
    written.AddPair(pair.Value, pair.Replacement);
    std::stringstream block;
    written.Save(block);

    // Load reads what follows the block's header and type-code lines.
    std::string line;
    // A block missing either of the two leading lines counts as not storable.
    if (!ReadProjectLine(block, line) || !ReadProjectLine(block, line)) return false;
    BatchOperationReplace read;
    read.Load(block);
    const auto& pairs = read.GetPairs();
    return pairs.size() == 1 && pairs[0].Value == pair.Value && pairs[0].Replacement == pair.Replacement;
}
