/*
 * Maps a paper code to its portrait size in points, at 72 points to the inch.
 */
#include "model/PageSetup.h"

namespace sheet {

void PaperPoints(int32_t paperSize, double& width, double& height) {
    switch (paperSize) {
    case Paper::kLegal: width = 612, height = 1008; return;
    case Paper::kA3: width = 841.89, height = 1190.55; return;
    case Paper::kA4:
    case Paper::kA4Small: width = 595.28, height = 841.89; return;
    case Paper::kA5: width = 419.53, height = 595.28; return;
    case Paper::kB4: width = 728.5, height = 1031.81; return;
    case Paper::kB5: width = 515.91, height = 728.5; return;
    // kLetter has no case of its own; it takes this default of 8.5 by 11 inches.
    default: width = 612, height = 792; return;
    }
}

}  // namespace sheet
