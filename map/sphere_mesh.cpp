#include "map/sphere_mesh.h"
