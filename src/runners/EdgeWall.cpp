#include "runners/EdgeWall.h"

// EdgeWall carries no behaviour; this file keeps the one-class-per-pair layout.
