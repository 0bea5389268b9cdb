#include "foundation/my_types_mini.h"
