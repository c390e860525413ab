#include "dialogs/position_block.h"
