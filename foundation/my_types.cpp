#include "foundation/my_types.h"
