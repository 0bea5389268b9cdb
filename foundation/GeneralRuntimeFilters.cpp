#include "foundation/GeneralRuntimeFilters.h"
