#include "astro/nova_adapter.h"
