#include "foundation/wdef_mini.h"
