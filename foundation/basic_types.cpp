#include "foundation/basic_types.h"
