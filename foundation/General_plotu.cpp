#include "foundation/General_plotu.h"
