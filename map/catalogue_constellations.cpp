#include "map/catalogue.h"
