#include "dialogs/station_list.h"
