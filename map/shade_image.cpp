#include "map/shade_image.h"
