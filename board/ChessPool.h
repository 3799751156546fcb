#pragma once

// The piece pools live with the pieces; the scene root includes them from here.
#include "board/pieces/ChessPool.h"
